#include "database/settingsfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "database/files.h"
#include "database/names.h"
#include "database/vars.h"
#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"
#include "platform/core/profile.h"
#include "platform/core/text.h"

namespace {

// Folder and file paths must read back exactly, whatever their characters:
// a path cut down to Windows-1252 names a folder that does not exist.
// They are every key of [FilePaths] and the backup folder. So must the
// reports' font names, which name a font installed on the system: a name
// cut down names no font.
profile::ValueText textOf(const QString& section, const QString& key) {
    const auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const bool path =
        same(section, settings::CurrentFile.section) ||
        (same(section, settings::BackupFolder.section) && same(key, settings::BackupFolder.key));
    const bool fontName = same(key, settings::reportFontName({section}).key);
    return path || fontName ? profile::ValueText::Utf8 : profile::ValueText::CodePage;
}

// The program installs the settings file from its template (Torvak.In~),
// whose lines end in LF; what it writes ends its lines the same way.
constexpr profile::LineEnd kTemplateLineEnd = profile::LineEnd::Lf;

// The settings file as read, kept so that a setting read does not read and
// parse the whole file again; made anew when the settings folder changes.
std::unique_ptr<profile::File>& keptFile() {
    static std::unique_ptr<profile::File> file;
    return file;
}

// The settings are the user's own: a settings file made anew is private,
// and one the user marked read-only is still written where the system lets
// this user, keeping its mode.
filewriter::ReplaceOptions settingsReplace() {
    filewriter::ReplaceOptions options;
    options.readOnly = filewriter::ReadOnlyFile::WriteWhereAllowed;
    options.newFilePermissions = SettingsFilePermissions;
    return options;
}

profile::File& settingsFile() {
    std::unique_ptr<profile::File>& file = keptFile();
    const QString path = SettingsFilePath();
    // A settings file deleted while the program runs is written again from
    // what this run read of it, or else from the template.
    if (!file || file->path() != path)
        file = std::make_unique<profile::File>(path, kTemplateLineEnd, SettingsTemplatePath(),
                                               settingsReplace());
    return *file;
}

QString readText(const QString& section, const QString& key) {
    return settingsFile().readString(section, key);
}

int readNumber(const QString& section, const QString& key) {
    return settingsFile().readInt(section, key);
}

FileResult writeText(const QString& section, const QString& key, const QString& value) {
    return settingsFile().writeString(section, key, value, textOf(section, key));
}

}  // namespace

QString SettingsFilePath() {
    return AppDataPath + files::SettingsFolder + files::Settings;
}

QString SettingsTemplatePath() {
    return AppPath.isEmpty() ? QString() : AppPath + files::SettingsTemplate;
}

FileResult MakeSettingsFileFromTemplate() {
    const QString templ = SettingsTemplatePath();
    // Without a template the settings file is made by its first write.
    if (templ.isEmpty()) return {};
    // A template is a settings file of a few kilobytes; what the reader would
    // refuse is not copied either.
    QByteArray bytes;
    if (!filereader::readWhole(templ, bytes, profile::MaxFileSize + 1) || bytes.size() > profile::MaxFileSize)
        return {};
    FileResult written = filewriter::replaceFile(SettingsFilePath(), bytes, settingsReplace());
    ForgetSettingsFile();
    return written;
}

QString SettingsFileProblem() {
    return settingsFile().problem();
}

MessageRequest SettingsUnreadableMessage(const QString& problem) {
    const QString path = SettingsFilePath();
    return {QStringLiteral("The settings file \"") + FileNameOf(path) + QStringLiteral("\" in the folder") +
                NL + QLatin1Char('"') + PathOf(path) + QLatin1Char('"') + NL +
                QStringLiteral("cannot be read: ") + problem + QLatin1Char('.') + NL + NL +
                QStringLiteral("Torvak Family Tree starts with its usual settings") + NL +
                QStringLiteral("and leaves the file as it is; settings changed") + NL +
                QStringLiteral("in this session are not saved."),
            mb::OKOnly | mb::Exclamation, QStringLiteral("Torvak Family Tree")};
}

void ForgetSettingsFile() {
    keptFile().reset();
}

namespace settings {

QString read(const TextSetting& setting) {
    return readText(setting.section, setting.key);
}

QString read(const PathSetting& setting) {
    return readText(setting.section, setting.key);
}

int read(const IntSetting& setting) {
    return readNumber(setting.section, setting.key);
}

int read(const MeasureSetting& setting) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t]*([+-]?)(\d+(?:\.\d*)?|\.\d+)((?:[eE]([+-]?)\d+)?))"));
    const QRegularExpressionMatch m = number.match(readText(setting.section, setting.key));
    if (!m.hasMatch()) return 0;
    bool ok = false;
    double value = std::trunc((m.captured(1) + m.captured(2) + m.captured(3)).toDouble(&ok));
    // Past what a double holds: a number too small for one is 0, any other
    // is past every 16-bit number.
    if (!ok)
        value = m.captured(4) == QLatin1String("-")   ? 0
                : m.captured(1) == QLatin1String("-") ? -1e300
                                                      : 1e300;
    return int(std::clamp(value, double(std::numeric_limits<qint16>::min()),
                          double(std::numeric_limits<qint16>::max())));
}

bool read(const FlagSetting& setting) {
    return readNumber(setting.section, setting.key) != 0;
}

QString readFolder(const PathSetting& setting) {
    const QString folder = read(setting);
    // A "?" in a folder that is not there is a character an earlier
    // Windows-1252 store could not keep: that folder was never the user's.
    if (folder.contains(u'?') && !QFileInfo(folder).isDir()) return {};
    return folder;
}

QString readFrom(const QString& folder, const QString& file, const TextSetting& setting) {
    const QString path = file.contains(u'/') ? file : folder + file;
    return profile::readString(path, setting.section, setting.key);
}

FileResult write(const TextSetting& setting, const QString& value) {
    return writeText(setting.section, setting.key, value);
}

bool keeps(const TextSetting& setting, const QString& value) {
    return settingsFile().keeps(value, textOf(setting.section, setting.key));
}

FileResult write(const PathSetting& setting, const QString& value) {
    return writeText(setting.section, setting.key, value);
}

FileResult write(const IntSetting& setting, int value) {
    return writeText(setting.section, setting.key, QString::number(value));
}

FileResult write(const MeasureSetting& setting, int value) {
    return writeText(setting.section, setting.key, QString::number(value));
}

FileResult write(const FlagSetting& setting, bool on) {
    return writeText(setting.section, setting.key, QString::number(on ? setting.onValue : 0));
}

void Changes::add(const QString& section, const QString& key, const QString& value, const QString& shownAs) {
    m_values.push_back({section, key, value, textOf(section, key)});
    m_shownAs.push_back(shownAs);
}

void Changes::set(const TextSetting& setting, const QString& value, const QString& shownAs) {
    add(setting.section, setting.key, value, shownAs);
}

void Changes::set(const PathSetting& setting, const QString& value, const QString& shownAs) {
    add(setting.section, setting.key, value, shownAs);
}

void Changes::set(const IntSetting& setting, int value, const QString& shownAs) {
    add(setting.section, setting.key, QString::number(value), shownAs);
}

void Changes::set(const MeasureSetting& setting, int value, const QString& shownAs) {
    add(setting.section, setting.key, QString::number(value), shownAs);
}

void Changes::set(const FlagSetting& setting, bool on, const QString& shownAs) {
    add(setting.section, setting.key, QString::number(on ? setting.onValue : 0), shownAs);
}

QStringList Changes::changedShownAs() const {
    QStringList changed;
    for (size_t i = 0; i < m_values.size(); ++i) {
        const profile::Value& v = m_values[i];
        if (m_shownAs[i].isEmpty() || changed.contains(m_shownAs[i])) continue;
        if (readText(v.section, v.key) != v.value.left(profile::MaxValueLength)) changed << m_shownAs[i];
    }
    return changed;
}

FileResult Changes::write() const {
    return settingsFile().write(m_values);
}

}  // namespace settings

QString SupportAddress() {
    const QString email = Trim(settings::read(settings::SupportEmail));
    return email.isEmpty() ? Trim(settings::read(settings::ContactPage)) : email;
}

MessageRequest RecordErrorMessage() {
    return {QStringLiteral("An error has occured that appears   ") + NL +
                QStringLiteral(" to be caused by file corruption. ") + NL + QStringLiteral("  ") + NL +
                QStringLiteral(" Please contact Torvak Solutions at ") + NL + QLatin1Char(' ') +
                SupportAddress() + QStringLiteral("  for  ") + NL +
                QStringLiteral(" assistance with repairing the data."),
            mb::OKOnly | mb::Exclamation, QStringLiteral("Record Error")};
}

FileResult SetQuickKey(int k, QString& text) {
    if (k < 3 || k > 12) return {};
    if (Trim(text).isEmpty()) text = QStringLiteral(" ");
    FileResult written = settings::write(settings::quickKey(k), Trim(text));
    QuickKeyTexts[k] = Trim(text);
    return written;
}

QString SettingsNotSavedMessage(const FileFailure& failure, const QStringList& notSaved) {
    const QString path = SettingsFilePath();
    QString text = QStringLiteral("The settings could not be saved: \"") + FileNameOf(path) +
                   QStringLiteral("\" in the folder \"") + PathOf(path) +
                   QStringLiteral("\" could not be written: ") + failure.reason + QLatin1Char('.');
    if (!notSaved.isEmpty())
        text += NL + NL + QStringLiteral("Not saved: ") + notSaved.join(QStringLiteral(", ")) + u'.';
    return text;
}
