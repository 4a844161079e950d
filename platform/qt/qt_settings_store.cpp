/*
 * Keeps program settings in QSettings, opening a new QSettings object for each call, so that no
 * state but the folder lasts between calls. A call opens the application's store, enters the
 * section, finds the key and, when it changed something, commits. Names are matched without regard
 * to case against those already stored, so a value is found and overwritten under its first
 * spelling.
 */
#include "platform/qt/qt_settings_store.h"

#include <QDir>
#include <QSettings>

#include <memory>

#include "platform/core/vb_error.h"

namespace plat {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Group names may not hold separators of their own: the original's sections are flat.
QString groupName(const std::string& section) {
    // QSettings reads slashes as group separators: "Forms/Main" would become two nested groups, so
    // it is stored as "Forms_Main". Keys get the same treatment.
    QString g = q(section);
    g.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return g;
}

QString keyName(const std::string& key) { return groupName(key); }

// The existing spelling of a name among `names`, else the name itself.
QString existing(const QStringList& names, const QString& name) {
    // An exact match goes before one that differs in case: with "Main" stored, "MAIN" yields
    // "Main".
    if (names.contains(name)) return name;
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return name;
}

std::unique_ptr<QSettings> open(const QString& folder, const std::string& app) {
    QString application = q(app).isEmpty() ? QStringLiteral("vorna") : q(app);
    if (!folder.isEmpty()) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files);
        const QString file = existing(files, application + QStringLiteral(".ini"));
        application = file.left(file.size() - 4);
    }
    if (folder.isEmpty()) return std::make_unique<QSettings>(QStringLiteral("vorna"), application);
    return std::make_unique<QSettings>(QDir(folder).filePath(application + QStringLiteral(".ini")),
                                       QSettings::IniFormat);
}

// Enters the section under its existing spelling.
void enter(QSettings& s, const std::string& section) { s.beginGroup(existing(s.childGroups(), groupName(section))); }

// Call after enter(), since childKeys() lists the current group alone.
QString keyIn(QSettings& s, const std::string& key) { return existing(s.childKeys(), keyName(key)); }

// Writes the settings out; a store that could not be written is raised, naming its file.
void commit(QSettings& s) {
    // Written now and not in the destructor, where a failure would go unnoticed.
    s.sync();
    if (s.status() == QSettings::NoError) return;
    const std::string file = s.fileName().toStdString();
    throw VbError(kErrPathFileAccess, "تعذر حفظ الإعدادات في الملف '" + file + "'", file);
}

}  // namespace

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {
    // With the variable unset too, the folder stays empty and open() takes the native location.
    if (folder_.isEmpty()) folder_ = qEnvironmentVariable("VORNA_SETTINGS_DIR");
}

std::optional<std::string> QtSettingsStore::get(const std::string& app, const std::string& section,
                                                const std::string& key) {
    auto s = open(folder_, app);
    enter(*s, section);
    const QVariant v = s->value(keyIn(*s, key));
    // Lets the caller tell a missing key from a stored empty text.
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    auto s = open(folder_, app);
    enter(*s, section);
    s->setValue(keyIn(*s, key), q(value));
    s->endGroup();
    commit(*s);
}

void QtSettingsStore::remove(const std::string& app, const std::string& section, const std::string& key) {
    auto s = open(folder_, app);
    // The order of the tests matters: QSettings::remove() with an empty name deletes the whole
    // current group, and the branch after this one is reached only with a section name.
    if (section.empty() && key.empty()) s->clear();
    else if (key.empty()) s->remove(existing(s->childGroups(), groupName(section)));
    else {
        enter(*s, section);
        s->remove(keyIn(*s, key));
        s->endGroup();
    }
    commit(*s);
}

std::vector<std::string> QtSettingsStore::keys(const std::string& app, const std::string& section) {
    auto s = open(folder_, app);
    enter(*s, section);
    std::vector<std::string> out;
    for (const QString& k : s->childKeys()) out.push_back(k.toStdString());
    return out;
}

QtSettingsStore& QtSettingsStore::install(QString folder) {
    static std::unique_ptr<QtSettingsStore> store;
    auto fresh = std::make_unique<QtSettingsStore>(std::move(folder));
    // The new store is registered before the assignment below frees the previous one; a reference
    // from an earlier install() ends there.
    setSettingsStore(fresh.get());
    store = std::move(fresh);
    return *store;
}

}  // namespace plat
