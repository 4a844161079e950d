/*
 * Recognises the size controls by whether their text parses as a number, then hides them.
 */
#include "common/drawing/font_size_controls.h"

#include <QAbstractItemModel>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

void HideFontSizeControls(QFontDialog& dlg) {
    auto numeric = [](const QString& t) {
        bool isNumber = false;
        t.toDouble(&isNumber);
        return isNumber;
    };
    QLineEdit* sizeEdit = nullptr;
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
        if (numeric(e->text())) sizeEdit = e;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (sizeEdit && l->buddy() == sizeEdit) l->hide();
    if (sizeEdit) sizeEdit->hide();
    for (QListView* v : dlg.findChildren<QListView*>())
        if (v->model() && v->model()->rowCount() > 0 && numeric(v->model()->index(0, 0).data().toString())) v->hide();
}
