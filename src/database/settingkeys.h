#pragma once
// Every key of the settings file Torvak.Ini that the program reads or
// writes, each a typed constant in namespace settings with the kind of value
// it holds, and the typed reading and writing of them; keys made at run time
// (quickKey, reportSection and its items) have constructors here. No other
// code spells a section or key. Section and key names are spelled here exactly
// as the file has them (names match in any letter case when read). Missing
// keys read as "" and 0; writing "" removes the key.
//
// Values of [FilePaths], [Backup] CurBackupPath and the reports' FontName are
// stored in UTF-8 so that a path or a font's name reads back exactly; every
// other value is Windows-1252 in a Windows-1252 file, and every character as
// it is in a UTF-8 or UTF-16 one. A value the file already holds is not
// written again.
//
// A write says whether the file took it, and why not: the settings file may
// be read-only, replaced by a folder, on a full disk or at its size limit,
// and a caller that keeps going after a failed write must have decided so.
// Where the user asked for the save (Options OK, a report's "Save Cfg", the
// web pages' settings after a run) all of it is one write (Changes), the
// window says a refusal once with the file, its folder and the reason
// (TellSettingsNotSaved, windowhelpers/notices.h) and stays as it is;
// housekeeping writes (where a family file came from, the backup date,
// reminders, the GEDCOM folders and submitter) go on without a word, each
// saying why where it is made.

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/fileresult.h"
#include "platform/core/profile.h"

namespace settings {

// Text as it is stored (at most 254 characters read back).
struct TextSetting {
    QString section;
    QString key;
};

// A folder or file path; see readFolder for what a stored folder offers.
struct PathSetting {
    QString section;
    QString key;
};

// A 16-bit number: a value outside -32768..32767 or without digits reads 0.
// Check boxes keep their value (0 off, 1 on) in such a key.
struct IntSetting {
    QString section;
    QString key;
};

// A size or length kept as a whole number (a font size, a margin): read as
// the number its text spells however a hand wrote it ("12", "12.7" as 12,
// "1e9", "99999999999"), its fraction dropped and a number past the 16-bit
// range held to its end of the range, so that a large number is never read
// as a small one; 0 without digits.
struct MeasureSetting {
    QString section;
    QString key;
};

// A yes/no value: any number other than 0 reads as yes; yes is written as
// onValue (1, or -1 where the font dialog's flags are kept), no as 0.
struct FlagSetting {
    QString section;
    QString key;
    int onValue = 1;
};

QString read(const TextSetting& setting);
QString read(const PathSetting& setting);
int read(const IntSetting& setting);
int read(const MeasureSetting& setting);
bool read(const FlagSetting& setting);

// A stored folder, or "" when it holds a "?" and no such folder exists: a
// value written in Windows-1252 has "?" for each character the code page
// lacks, and such a path leads nowhere.
QString readFolder(const PathSetting& setting);

// A setting of another profile file (Windows-1252): a file name without "/"
// is taken inside folder, a path with "/" is used as it is.
QString readFrom(const QString& folder, const QString& file, const TextSetting& setting);

// Fails, with the reason, when the settings file could not be written; the
// setting then keeps what it held before.
[[nodiscard]] FileResult write(const TextSetting& setting, const QString& value);
[[nodiscard]] FileResult write(const PathSetting& setting, const QString& value);
[[nodiscard]] FileResult write(const IntSetting& setting, int value);
[[nodiscard]] FileResult write(const MeasureSetting& setting, int value);
[[nodiscard]] FileResult write(const FlagSetting& setting, bool on);

// Several settings stored by one write of the settings file: all of them,
// or, when the write fails, none. Each may carry the words the user knows it
// by, so that a refusal can name what the user changed.
class Changes {
public:
    void set(const TextSetting& setting, const QString& value, const QString& shownAs = {});
    void set(const PathSetting& setting, const QString& value, const QString& shownAs = {});
    void set(const IntSetting& setting, int value, const QString& shownAs = {});
    void set(const MeasureSetting& setting, int value, const QString& shownAs = {});
    void set(const FlagSetting& setting, bool on, const QString& shownAs = {});
    // The words of each setting set here whose stored value it changes, in
    // the order set (each once); asked before write().
    QStringList changedShownAs() const;
    [[nodiscard]] FileResult write() const;

private:
    void add(const QString& section, const QString& key, const QString& value, const QString& shownAs);

    std::vector<profile::Value> m_values;
    std::vector<QString> m_shownAs;
};

// Whether the settings file, in the encoding it has, reads value back as it
// is once written to setting: a letter it cannot hold would come back as "?".
bool keeps(const TextSetting& setting, const QString& value);

// ---- [FilePaths] ----------------------------------------------------------
// The family file last opened or saved: its name, and its folder ending in "/".
inline const PathSetting CurrentFile{QStringLiteral("FilePaths"), QStringLiteral("CurrentFile")};
inline const PathSetting FileLoadPath{QStringLiteral("FilePaths"), QStringLiteral("FileLoadPath")};
inline const PathSetting GedcomLoadPath{QStringLiteral("FilePaths"), QStringLiteral("GEDCOMLoadPath")};
inline const PathSetting GedcomSavePath{QStringLiteral("FilePaths"), QStringLiteral("GEDCOMSavePath")};
inline const PathSetting WebPagesSavePath{QStringLiteral("FilePaths"), QStringLiteral("WebPagesSavePath")};
// Kept in the installer's file TVQ.ini, not in Torvak.Ini (see readFrom).
inline const TextSetting ProgramFolder{QStringLiteral("FilePaths"), QStringLiteral("TorvakPath")};

// ---- [Configure] ----------------------------------------------------------
inline const IntSetting AutoStart{QStringLiteral("Configure"), QStringLiteral("AutoStart")};
inline const IntSetting UpperCaseFamilyNames{QStringLiteral("Configure"), QStringLiteral("UCaseFamname")};
// 1 leaves names as typed; the options' box "capitalise names" is ticked at 0.
inline const IntSetting AutoCapitalFirstLetter{QStringLiteral("Configure"),
                                               QStringLiteral("AutoCapFirstChar")};
inline const IntSetting OnScreenPrompts{QStringLiteral("Configure"), QStringLiteral("EnblPrompts")};
// 256 for the 256-colour scheme, 0 for the screen's own.
inline const IntSetting ColourScheme{QStringLiteral("Configure"), QStringLiteral("ColourScheme")};
inline const IntSetting AskUpdate{QStringLiteral("Configure"), QStringLiteral("AskUpdate")};
inline const IntSetting HideWelcome{QStringLiteral("Configure"), QStringLiteral("HideWelcome")};
// The start-up password's hash or marker (read and written only by password.cpp).
inline const TextSetting StartPassword{QStringLiteral("Configure"), QStringLiteral("SPW")};

// ---- [Field Names]: the user's captions for three person fields ------------
inline const TextSetting FamilyNameCaption{QStringLiteral("Field Names"), QStringLiteral("FamName")};
inline const TextSetting GivenNamesCaption{QStringLiteral("Field Names"), QStringLiteral("GivenNames")};
inline const TextSetting BaptisedCaption{QStringLiteral("Field Names"), QStringLiteral("Baptised")};

// ---- [Backup] -------------------------------------------------------------
inline const IntSetting BackupReminder{QStringLiteral("Backup"), QStringLiteral("Remind")};
inline const PathSetting BackupFolder{QStringLiteral("Backup"), QStringLiteral("CurBackupPath")};
inline const TextSetting LastBackupDate{QStringLiteral("Backup"), QStringLiteral("LastBackup")};
inline const IntSetting LastBackupPersonCount{QStringLiteral("Backup"), QStringLiteral("LastBackupNumPer")};

// ---- [Web]: the maker's pages ---------------------------------------------
inline const TextSetting UpgradePage{QStringLiteral("Web"), QStringLiteral("UpgradePage")};
inline const TextSetting ContactPage{QStringLiteral("Web"), QStringLiteral("ContactPage")};
inline const TextSetting HomePage{QStringLiteral("Web"), QStringLiteral("HomePage")};
inline const TextSetting SupportEmail{QStringLiteral("Web"), QStringLiteral("SupportEmail")};

// ---- [QuickKeys]: the quick-recall texts of F3..F12 -------------------------
// "F3".."F12" for k in 3..12.
inline TextSetting quickKey(int k) {
    return {QStringLiteral("QuickKeys"), QStringLiteral("F") + QString::number(k)};
}

// ---- [USER]: the user as the web pages and the GEDCOM export name them ------
inline const TextSetting UserName{QStringLiteral("USER"), QStringLiteral("Name")};
inline const TextSetting UserEmail{QStringLiteral("USER"), QStringLiteral("Email")};
inline const TextSetting UserWebSite{QStringLiteral("USER"), QStringLiteral("WebSite")};
inline const TextSetting UserAddress1{QStringLiteral("USER"), QStringLiteral("Address1")};
inline const TextSetting UserAddress2{QStringLiteral("USER"), QStringLiteral("Address2")};
inline const TextSetting UserAddress3{QStringLiteral("USER"), QStringLiteral("Address3")};
inline const TextSetting UserPhone{QStringLiteral("USER"), QStringLiteral("Phone")};

// ---- [WebSite]: the web pages' look and choices -----------------------------
// Colours as decimal &HBBGGRR values, wider than 16 bits, so kept as text.
inline const TextSetting WebBackColour{QStringLiteral("WebSite"), QStringLiteral("BackColour")};
inline const TextSetting WebTextColour{QStringLiteral("WebSite"), QStringLiteral("NormTextColour")};
inline const TextSetting WebLinkColour{QStringLiteral("WebSite"), QStringLiteral("LinkColour")};
inline const TextSetting WebVisitedColour{QStringLiteral("WebSite"), QStringLiteral("VisitedColour")};
inline const FlagSetting WebIncludeBirthdays{QStringLiteral("WebSite"), QStringLiteral("IncludeBirthdays")};
// Yes for ".html" pages, no for ".htm".
inline const FlagSetting WebHtmlExtension{QStringLiteral("WebSite"), QStringLiteral("HTMLMode")};
inline const FlagSetting WebDatesReminderOff{QStringLiteral("WebSite"),
                                             QStringLiteral("RemindSuppressDates")};

// ---- [Printing]: shared by every report -------------------------------------
inline const IntSetting FirstPageNumber{QStringLiteral("Printing"), QStringLiteral("StartPageNumber")};
// Margins in twips.
inline const MeasureSetting LeftMargin{QStringLiteral("Printing"), QStringLiteral("LMarg")};
inline const MeasureSetting RightMargin{QStringLiteral("Printing"), QStringLiteral("RMarg")};
inline const MeasureSetting TopMargin{QStringLiteral("Printing"), QStringLiteral("TMarg")};
inline const MeasureSetting BottomMargin{QStringLiteral("Printing"), QStringLiteral("BMarg")};

// ---- One section per report ("Print Data", "Print Descendants", ...) --------
// A report's section by its stored name.
struct Section {
    QString name;
};
inline Section reportSection(const QString& name) {
    return Section{name};
}
// An item of the report (a check box: 0 or 1), by its stored key.
inline IntSetting reportItem(const Section& section, const QString& key) {
    return {section.name, key};
}
inline TextSetting reportFontName(const Section& section) {
    return {section.name, QStringLiteral("FontName")};
}
inline MeasureSetting reportFontSize(const Section& section) {
    return {section.name, QStringLiteral("FontSize")};
}
// Bold and italic are kept as the font dialog leaves them: -1 on, 0 off.
inline FlagSetting reportFontBold(const Section& section) {
    return {section.name, QStringLiteral("FontBold"), -1};
}
inline FlagSetting reportFontItalic(const Section& section) {
    return {section.name, QStringLiteral("FontItalic"), -1};
}
// 0 portrait, 1 landscape.
inline IntSetting reportOrientation(const Section& section) {
    return {section.name, QStringLiteral("Orientation")};
}
// The chosen button of a report's option group, counted from 0, by its
// stored key: the sort order ("SortBy"), the descendants chart's headings
// ("PrintHeadings"), the family names' list format ("Format").
inline IntSetting reportOption(const Section& section, const QString& key) {
    return {section.name, key};
}

}  // namespace settings
