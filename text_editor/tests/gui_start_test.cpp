// The text editor started as its main starts it (offscreen): every hook
// without a default installed, a listing of the command line shown, Qt's
// texts in Arabic; the server member MDIShow given the same path again
// reloads the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "text_editor/core/document_io.h"
#include "text_editor/gui/cls_text_exe.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TextEditorStart, MainsStartUpLeavesNoHookEmptyAndMDIShowReloadsTheSamePath) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    const QString listing = dir.filePath("VOR1.txt");
    write(listing, "listing line 1\r\n");
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(50);

    const texted::EditorStart started = texted::startTextEditorProgram(a, {listing}, {});
    ASSERT_NE(started.main, nullptr);
    std::string missing;
    for (const std::string& n : plat::MissingHooks()) missing += n + "\n";
    EXPECT_TRUE(missing.empty()) << "hooks left empty:\n" << missing;
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    texted::RichEditor* doc = started.main->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->CtlREditor->toPlainText(), "listing line 1\n");

    // as the file manager calls it: the same path with a new listing
    write(listing, "listing line 2\r\n");
    texted::ClsTextExe exe;
    exe.MDIShow(listing);
    doc = started.main->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->CtlREditor->toPlainText(), "listing line 2\n");
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    answer.stop();
    texted::state().endProcess = [] {};
    for (texted::RichEditor* w : started.main->documents()) w->CtlREditor->setModified(false);
    delete started.main;
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

}  // namespace
