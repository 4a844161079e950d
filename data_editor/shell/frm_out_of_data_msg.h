#pragma once
// The message about data outside the FE net (or stale after a change of the
// slab origin or the soil), with Fix and Ignore.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

class FrmOutofDataMsg : public QDialog {
public:
    // Shows the text of OutOfNet::OutOfNetCase; Fix of a table case calls
    // openTable(tableIndex) while the message stays open.
    FrmOutofDataMsg(int32_t dataKind, const std::string& dataKindTitle,
                    std::function<void(int32_t tableIndex)> openTable, QWidget* parent = nullptr);

    QPushButton* cmdFix = nullptr;
    QPushButton* CmdIgnore = nullptr;
    QLabel* LblDataOutOfRange = nullptr;

    // Shown modally; true after Fix. The case is 0 afterwards, and
    // ClsKalder::chooseControl holds the answer.
    static bool Show(int32_t dataKind, const std::string& dataKindTitle,
                     const std::function<void(int32_t tableIndex)>& openTable = {}, QWidget* parent = nullptr);

private:
    void fix();
    void ignore();
    void reject() override { ignore(); }

    int32_t case_ = 0;
    bool fixed_ = false;
    std::function<void(int32_t)> openTable_;
};
