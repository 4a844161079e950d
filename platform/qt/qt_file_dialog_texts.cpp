/*
 * Rewrites the size and type columns of a file dialog as they are shown, leaving other columns and
 * roles as the file model gives them. Sizes are formatted anew from the byte count, while kinds
 * are matched against English words, so a text that matches none passes through unchanged.
 */
#include "platform/qt/qt_file_dialog_texts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace plat {

namespace {

class ArabicFileTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole) return shown;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return shown;
        // isDir and size accept only indexes of the file model itself, not the proxy's.
        const QModelIndex source = mapToSource(index);
        if (source.column() == 1 && !files->isDir(source) && !shown.toString().isEmpty())
            return QLocale().formattedDataSize(files->size(source));
        if (source.column() == 2) return kind(shown.toString());
        return shown;
    }

private:
    static QString kind(const QString& text) {
        if (text == QLatin1String("Folder") || text == QLatin1String("File Folder")) return QString::fromUtf8("مجلد");
        if (text == QLatin1String("Drive")) return QString::fromUtf8("محرك أقراص");
        if (text == QLatin1String("File")) return QString::fromUtf8("ملف");
        if (text == QLatin1String("Alias") || text == QLatin1String("Shortcut")) return QString::fromUtf8("اختصار");
        // Dropping the five characters of " File" turns "txt File" into the Arabic word followed
        // by "txt".
        if (text.endsWith(QLatin1String(" File"))) return QString::fromUtf8("ملف ") + text.chopped(5);
        return text;
    }
};

}  // namespace

void useArabicFileTexts(QFileDialog& dialog) {
    // The class has no Q_OBJECT, so qobject_cast could not tell it apart from its base.
    if (dynamic_cast<ArabicFileTexts*>(dialog.proxyModel())) return;
    dialog.setProxyModel(new ArabicFileTexts(&dialog));
}

}  // namespace plat
