// Qt's file dialog as the programs prepare it: sizes and kinds of entries in
// Arabic, where Qt's own translation leaves "bytes" and "Folder".
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>

#include "platform/qt/qt_program_start.h"

namespace {

// Builds the application on the first call and hands the same one back afterwards. It is never
// deleted, and argc and argv are static because QApplication keeps referring to them for as long
// as it lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "qt_file_dialog_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

TEST(FileDialogTexts, SizesAndKindsAreArabic) {
    app();
    // Set before the dialog exists; the expected size below is also formatted with the default
    // QLocale(), so both sides follow one locale.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    {
        // The inner scope closes the file, so its 500 bytes are on disk before the dialog reads
        // the folder. That is under one kilobyte, so the size is worded in bytes, the unit at
        // issue.
        QFile f(dir.filePath("a.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500, 'x'));
    }
    QFileDialog dialog(nullptr, {}, dir.path());
    plat::prepareFileDialog(dialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    QAbstractProxyModel* shown = dialog.proxyModel();
    ASSERT_TRUE(files && shown);
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->model(), shown);  // the view shows the proxy's texts
    const QModelIndex folder = files->index(dir.path());
    QElapsedTimer t;
    // QFileSystemModel fills a folder in the background and delivers rows through the event loop;
    // the loop below pumps it until both entries arrive, for ten seconds at most.
    t.start();
    while (files->rowCount(folder) < 2 && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(files->rowCount(folder), 2);
    // Finds the entry in the source model, then reads it through the proxy, since that is the text
    // the view shows. Column 1 is the size, column 2 the kind.
    auto text = [&](const QString& name, int column) {
        const QModelIndex source = files->index(dir.filePath(name)).siblingAtColumn(column);
        return shown->mapFromSource(source).data().toString();
    };
    EXPECT_EQ(text("a.txt", 1), QLocale().formattedDataSize(500));
    EXPECT_FALSE(text("a.txt", 1).contains("byte")) << text("a.txt", 1).toStdString();
    EXPECT_EQ(text("sub", 2), QString::fromUtf8("مجلد"));
    EXPECT_FALSE(text("a.txt", 2).contains("File")) << text("a.txt", 2).toStdString();
    dialog.hide();
}

}  // namespace
