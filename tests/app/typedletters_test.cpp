// Every box of every window a user can type into, found by its type, and
// where its text goes. A text kept in a file that holds one code page (the
// family file, the GEDCOM file, a Windows-1252 settings file) keeps letters
// outside it as the nearest letters it holds, and the user is told which,
// and where, in one "Letters Changed" box; a text kept where every letter
// fits (a folder path, the web pages) keeps what was typed.
//
// TheBoxesOfEveryWindowAreAllKnown makes every window and compares the boxes
// it finds with kBoxes, so that a box added later must say where its text
// goes. EveryKeptBoxStoresTheNearestLettersAndSaysSo types into every box
// whose text is kept, presses OK as the user does, and reads back what was
// stored. Both print what they found and typed.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>

#include "database/connect.h"
#include "database/files.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/recordhelpers.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/personfields.h"
#include "editing/personpicker.h"
#include "editing/relativechooser.h"
#include "editing/sexquestion.h"
#include "gedcom/gedcomexportwindow.h"
#include "gedcom/gedcomimportwindow.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/nearestletters.h"
#include "platform/gui/fontsizedialog.h"
#include "print/marginsdialog.h"
#include "print/printersetupdialog.h"
#include "print/printpreviewwindow.h"
#include "print/reportchooser.h"
#include "print/reporttable.h"
#include "relations/childotherparentquestion.h"
#include "relations/disconnectdialog.h"
#include "relations/orphanfinder.h"
#include "relations/parentpartnerquestion.h"
#include "relations/positionquestion.h"
#include "relations/rearrangedialog.h"
#include "relations/relationshipchooser.h"
#include "relations/secondparentquestion.h"
#include "relations/unknownpartnerquestion.h"
#include "relations/unrelatednotice.h"
#include "startup/aboutbox.h"
#include "startup/backupwindow.h"
#include "startup/oldversionreminder.h"
#include "startup/optionsdialog.h"
#include "startup/passwordquestion.h"
#include "startup/splashwindow.h"
#include "startup/startmenu.h"
#include "startup/technicalinfowindow.h"
#include "startup/welcomewindow.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/strictgedcom.h"
#include "support/testdata.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "webpages/pagepieces.h"
#include "webpages/webpageswindow.h"

namespace typedletters_test {
namespace {

// Where a box's text goes.
enum class Kept {
    FamilyFile,        // the family file, in its one code page
    SettingsFile,      // the settings file, in its encoding
    GedcomFile,        // the GEDCOM file, in its one code page
    PagesAndSettings,  // the web pages, which hold every letter, and the settings file
    Exactly,           // kept as typed, every letter: a folder's path
    NotKept,           // never kept as text; why says what the box is for
};

const char* describe(Kept kept) {
    switch (kept) {
        case Kept::FamilyFile:
            return "family file";
        case Kept::SettingsFile:
            return "settings file";
        case Kept::GedcomFile:
            return "GEDCOM file";
        case Kept::PagesAndSettings:
            return "web pages and settings file";
        case Kept::Exactly:
            return "kept exactly";
        case Kept::NotKept:
            return "not kept";
    }
    return "";
}

// The sentence that heads the notice's paragraph of the file that cannot
// hold a letter; none where every letter is kept.
QString cannotHold(Kept kept) {
    switch (kept) {
        case Kept::FamilyFile:
            return QStringLiteral("The family file cannot hold");
        case Kept::SettingsFile:
        case Kept::PagesAndSettings:
            return QStringLiteral("The settings file cannot hold");
        case Kept::GedcomFile:
            return QStringLiteral("The GEDCOM file cannot hold");
        case Kept::Exactly:
        case Kept::NotKept:
            break;
    }
    return {};
}

struct Box {
    const char* name;  // object name
    const char* what;
    Kept kept;
    // What the walk types, with letters the code page lacks; for a box not
    // kept, why it is not.
    const char* typedOrWhy;
    // The characters the field it is kept in holds, counted as the file
    // keeps them (storedLength); 0 where the file keeps any length.
    int width = 0;
};

struct WindowBoxes {
    const char* window;  // object name
    std::vector<Box> boxes;
};

// Every window of the program and every box in it a user can type into, in
// the order the walk types (a box that shows or opens only once another is
// filled comes after it).
const std::vector<WindowBoxes> kBoxes = {
    {"frmFamtree", {}},
    {"frmEditPerson",
     {
         {"Text0", "family name", Kept::FamilyFile, "Dvo\u0159\u00e1k", 20},
         {"Text1", "given names", Kept::FamilyFile, "\u0141ucja", 30},
         {"Text16", "sex", Kept::NotKept, "takes M or F and shows the sex as a word"},
         {"Text2", "birth date", Kept::FamilyFile, "oko\u0142o 1893", 12},
         {"Text4", "birth place", Kept::FamilyFile, "\u0141\u00f3d\u017a", 50},
         {"Text5", "baptised", Kept::NotKept, "takes Y or N and shows Yes or No"},
         {"Text6", "baptism date", Kept::FamilyFile, "\u015bwi\u0119to 1894", 12},
         {"Text7", "baptism place", Kept::FamilyFile, "Gda\u0144sk", 50},
         {"Text12", "address", Kept::FamilyFile, "ul. \u017b\u00f3\u0142wia 3", 50},
         {"Text13", "phone", Kept::FamilyFile, "+48 \u0142\u0105cze 5", 48},
         {"Text11", "occupation", Kept::FamilyFile, "kowal ze \u015al\u0105ska", 50},
         {"Text14", "source", Kept::FamilyFile, "ksi\u0119ga parafialna", 40},
         {"Text15", "notes", Kept::FamilyFile, "Urodzony w \u0141odzi"},
         // Once a death date is given, the place of death and the burial
         // rows take the place of the address and phone rows.
         {"Text3", "death date", Kept::FamilyFile, "oko\u0142o 1950", 12},
         {"Text8", "death place", Kept::FamilyFile, "Pozna\u0144", 50},
         {"Text9", "burial date", Kept::FamilyFile, "oko\u0142o 1951", 12},
         {"Text10", "burial place", Kept::FamilyFile, "K\u0142odzko", 50},
     }},
    {"frmMarriageInput",
     {
         {"txtMarriedDate", "marriage date", Kept::FamilyFile, "oko\u0142o 1965", 12},
         {"txtMarriedAt", "place and notes", Kept::FamilyFile, "Ko\u015bci\u00f3\u0142 w \u0141odzi", 200},
     }},
    {"frmNoSex", {}},
    {"frmSelectPerson",
     {{"txtSelectPerson", "search", Kept::NotKept,
       "a search, in the stored letters: finds the line that starts with it, or a person's number"}}},
    {"frmFindPerson",
     {
         {"Text11", "family name or number", Kept::NotKept,
          "a search: compared, in the stored letters, with the names stored"},
         {"Text10", "given names", Kept::NotKept,
          "a search: compared, in the stored letters, with the names stored"},
     }},
    {"frmSelectOther", {}},
    {"frmConnectAs", {}},
    {"frmUnrelated", {}},
    {"frmAddChild", {}},
    {"frmAddParent", {}},
    {"frmConnectParent", {}},
    {"frmConnectPartner", {}},
    {"frmListSequence",
     {{"Text1", "place in the order", Kept::NotKept, "a number: the place to put the person"}}},
    {"frmDisconnectAs", {}},
    {"frmArrange", {}},
    {"frmFindOphans", {{"Text", "persons to delete", Kept::NotKept, "shows the list, read only"}}},
    {"frmSplash", {}},
    {"frmPassword",
     {{"txtPassword", "password", Kept::NotKept,
       "compared with the stored hash of every letter, never kept"}}},
    {"frmStartMenu", {}},
    {"frmWelcome", {{"Text1", "welcome text", Kept::NotKept, "shows the welcome text, read only"}}},
    {"frmConfigure",
     {
         {"txtPassword", "start-up password", Kept::NotKept,
          "kept only as a hash of every letter typed (UTF-8), never as text"},
         {"Text10", "family name caption", Kept::SettingsFile, "P\u0159\u00edjmen\u00ed", 254},
         {"Text11", "given names caption", Kept::SettingsFile, "Imi\u0119", 254},
         {"Text12", "baptised caption", Kept::SettingsFile, "K\u0159est", 254},
         // The quick-recall texts travel in the family file too.
         {"FKeyText3", "F3 text", Kept::FamilyFile, "Gda\u0144sk F3", 95},
         {"FKeyText4", "F4 text", Kept::FamilyFile, "\u0141\u00f3d\u017a F4", 95},
         {"FKeyText5", "F5 text", Kept::FamilyFile, "Pozna\u0144 F5", 95},
         {"FKeyText6", "F6 text", Kept::FamilyFile, "Wroc\u0142aw F6", 95},
         {"FKeyText7", "F7 text", Kept::FamilyFile, "Brno \u0159eka F7", 95},
         {"FKeyText8", "F8 text", Kept::FamilyFile, "\u015al\u0105sk F8", 95},
         {"FKeyText9", "F9 text", Kept::FamilyFile, "\u017bywiec F9", 95},
         {"FKeyText10", "F10 text", Kept::FamilyFile, "Przemy\u015bl F10", 95},
         {"FKeyText11", "F11 text", Kept::FamilyFile, "\u010cesk\u00fd Krumlov F11", 95},
         {"FKeyText12", "F12 text", Kept::FamilyFile, "\u017d\u010f\u00e1r F12", 95},
     }},
    {"frmBackup", {{"Text31", "backup folder", Kept::Exactly, "Kopie \u0141\u00f3d\u017a", 254}}},
    {"frmEmail", {{"Text1", "technical facts", Kept::NotKept, "shows the facts, read only"}}},
    {"frmAbout", {}},
    {"frmToOld", {}},
    {"frmPrintWhat", {}},
    {"frmPrintPreview",
     {
         {"Text2", "page to go to", Kept::NotKept, "a page number"},
         {"Text10", "first page number", Kept::NotKept, "a number, kept as a number"},
         {"Text11", "first page number", Kept::NotKept, "a number, kept as a number"},
         {"txtNumOfGenerations", "generations", Kept::NotKept, "a number of generations"},
         {"txtFamName", "family name to list", Kept::NotKept,
          "a search, in the stored letters: the family name whose persons the list shows"},
     }},
    {"frmSetUpPage",
     {
         {"Text10", "left margin", Kept::NotKept, "a number, kept as a number"},
         {"Text11", "right margin", Kept::NotKept, "a number, kept as a number"},
         {"Text12", "top margin", Kept::NotKept, "a number, kept as a number"},
         {"Text13", "bottom margin", Kept::NotKept, "a number, kept as a number"},
     }},
    {"frmPrinterSet", {}},
    {"font dialog",
     {{"family", "font", Kept::NotKept,
       "a choice among the installed fonts: the chosen font's name is kept exactly, as it is installed"}}},
    {"frmExport",
     {
         {"Text11", "submitter", Kept::GedcomFile, "\u0141ucja Dvo\u0159\u00e1k", 248},
         {"Text12", "address", Kept::GedcomFile, "ul. \u017b\u00f3\u0142wia 3", 248},
         {"Text13", "address", Kept::GedcomFile, "\u0141\u00f3d\u017a", 248},
         {"Text14", "address", Kept::GedcomFile, "\u015al\u0105sk", 248},
         {"Text15", "phone", Kept::GedcomFile, "+48 \u0142\u0105cze 5", 248},
         {"Text16", "e-mail address", Kept::GedcomFile, "\u0142ucja@example.pl", 248},
     }},
    {"frmGEDCOM",
     {{"txtErrors", "import report", Kept::NotKept, "shows what the import changed, read only"}}},
    {"frmTvkWeb",
     {
         {"Text13", "your name", Kept::PagesAndSettings, "\u0141ucja Dvo\u0159\u00e1k", 254},
         {"Text10", "e-mail address", Kept::PagesAndSettings, "\u0142ucja@example.pl", 254},
         {"Text11", "web site", Kept::PagesAndSettings, "http://\u0142ucja.example/", 254},
         {"Text12", "folder of the pages", Kept::Exactly, "Strony \u0141\u00f3d\u017a", 254},
     }},
};

const WindowBoxes& boxesOf(const QString& window) {
    for (const WindowBoxes& w : kBoxes)
        if (window == QLatin1String(w.window)) return w;
    static const WindowBoxes none{"", {}};
    ADD_FAILURE() << "no window " << window.toStdString() << " in kBoxes";
    return none;
}

// Every control of window a user can type text into: one-line and
// several-line boxes, and lists that take typed text. The line of such a
// list is the list's own.
QList<QWidget*> typingBoxes(const QWidget* window) {
    QList<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        if (qobject_cast<QLineEdit*>(w)) {
            QWidget* holder = w->parentWidget();
            if (qobject_cast<QComboBox*>(holder) || qobject_cast<QAbstractSpinBox*>(holder)) continue;
            boxes << w;
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
            boxes << w;
        } else if (const auto* list = qobject_cast<QComboBox*>(w); list && list->isEditable()) {
            boxes << w;
        }
    }
    return boxes;
}

bool readOnly(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box)) return text->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->isReadOnly();
    return false;
}

QString folded(const QString& typed) {
    return text::nearestCp1252(typed);
}

// What a box holds, as the user sees it.
QString textOfBox(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box)) return text->toPlainText();
    return {};
}

// The characters a text takes in the file a box keeps it in: its nearest
// letters in the family and the GEDCOM file, an "@" of a GEDCOM value twice
// and a line end of the family file as CR LF; as typed, or as its nearest
// letters where those are more, in the settings file.
qsizetype storedLength(const QString& text, Kept kept) {
    const QString nearest = folded(text);
    switch (kept) {
        case Kept::FamilyFile:
            return nearest.size() + nearest.count(u'\n');
        case Kept::GedcomFile:
            return nearest.size() + nearest.count(u'@');
        case Kept::SettingsFile:
        case Kept::PagesAndSettings:
        case Kept::Exactly:
            return std::max(text.size(), nearest.size());
        case Kept::NotKept:
            break;
    }
    return 0;
}

// The family: John and Mary with Carl; Lone, whom nobody is related to.
enum : int { John = 1, Mary, Carl, Lone };

// One window's walk: the road that opens it, with the walk typing into its
// kept boxes (type), and OK pressed as the user does; what each box's text
// became where it was kept; anything else the road must show.
struct Walk {
    const char* window;
    std::function<void(const std::function<void(QWidget*)>& type)> road;
    std::function<QString(const QString& box)> stored;
};

class TypedLetters : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        InitMessages();
        ASSERT_TRUE(QDir().mkpath(AppDataPath + files::SettingsFolder));
        // A settings file in Windows-1252, as the program's template is.
        WriteIniString("Configure", "ColourScheme", "0");
        testfamily::write(
            family(),
            {{John, "John", "SMITH", "M", "1 Jan 1940", ""},
             {Mary, "Mary", "JONES", "F", "1942", ""},
             {Carl, "Carl", "SMITH", "M", "1970", ""},
             {Lone, "Lone", "WOLF", "M", "1960", ""}},
            {{1, John, Mary, {Carl}, false, false, "1 May 1965", "Leeds"}, {2, 0, 0, {John, Mary, Lone}}});
        openWindow();
        select(John);
    }
    void TearDown() override {
        testmodal::closeModalWindows();
        MainWindowFixture::TearDown();
    }

    PersonRecord stored(int p) { return PersonToShow(family(), p); }

    // What the first walk types into a box: the letters kBoxes gives, a
    // folder whole inside the test's own folder.
    QString lettersTyped(const Box& b) const {
        const QString text = QString::fromUtf8(b.typedOrWhy);
        return b.kept == Kept::Exactly ? m_out.path() + QStringLiteral("/") + text : text;
    }

    // The walk of each window with kept boxes. readsLetters: the walk typed
    // the letters of kBoxes, which the GEDCOM file and the pages are read
    // back for.
    std::vector<Walk> walksOfKeptBoxes(bool readsLetters) {
        return {
            {"frmEditPerson",
             [this](const auto& type) {
                 select(Lone);
                 testmodal::ModalScript script;
                 script.on<PersonEditor>([&](PersonEditor* e) {
                     type(e);
                     testenv::messages().setNextAnswers({mb::OK});
                     testinput::click(e->butOK());
                     EXPECT_TRUE(e->unloaded());
                 });
                 script.run([this] {
                     SetEditorCaption(family(), Msg[msg::EditPersonCaption]);
                     ShowPersonInEditor(family());
                 });
             },
             [this](const QString& box) -> QString {
                 const PersonRecord p = testfamily::personOnDisk(family(), Lone);
                 for (const PersonFieldRule& rule : personFieldTable()) {
                     if (box != QStringLiteral("Text%1").arg(rule.box)) continue;
                     if (rule.field == PersonField::Notes)
                         return ReadNotes(Lone, p.FirstNote, family().folder + files::Notes).shown();
                     return Trim(rule.record.read(p));
                 }
                 return {};
             }},
            {"frmMarriageInput",
             [this](const auto& type) {
                 select(John);
                 testmodal::ModalScript script;
                 script.on<MarriageEditor>([&](MarriageEditor* e) {
                     type(e);
                     testenv::messages().setNextAnswers({mb::OK});
                     testinput::click(e->butOK());
                 });
                 script.run([this] { EditShownMarriage(family(), w->view()); });
             },
             [this](const QString& box) -> QString {
                 const MarriageDetailRecord d =
                     testfamily::detailOnDisk(family(), FindMarriageIndex(family(), John, Mary));
                 return box == QLatin1String("txtMarriedDate") ? Trim(d.MarriedDate) : Trim(d.MarriedAt);
             }},
            {"frmConfigure",
             [this](const auto& type) {
                 OptionsDialog options(family(), w);
                 type(&options);
                 testenv::messages().setNextAnswers({mb::OK});
                 testinput::click(options.okButton());
                 EXPECT_EQ(options.result(), QDialog::Accepted);
             },
             [](const QString& box) -> QString {
                 const QString keys[] = {QStringLiteral("FamName"), QStringLiteral("GivenNames"),
                                         QStringLiteral("Baptised")};
                 if (box.startsWith(QLatin1String("FKeyText"))) {
                     const int k = box.mid(8).toInt();
                     // The settings file keeps what the family file will carry.
                     EXPECT_EQ(GetIniString("QuickKeys", QStringLiteral("F%1").arg(k)), QuickKeyTexts[k]);
                     return QuickKeyTexts[k];
                 }
                 return GetIniString("Field Names", keys[box.mid(5).toInt()]);
             }},
            {"frmBackup",
             [this](const auto& type) {
                 BackupWindow backup(family());
                 type(&backup);
                 testenv::dialogs().addFileAnswer(m_backupFolder + QStringLiteral("/Walk.tvk"));
                 // Create the folder; the backup was made.
                 testenv::messages().setNextAnswers({mb::Yes, mb::OK});
                 testinput::click(backup.findChild<QPushButton*>(QStringLiteral("butOK0")));
                 EXPECT_TRUE(QFileInfo::exists(m_backupFolder + QStringLiteral("/Walk.tvk")));
             },
             [](const QString&) { return GetIniFolder("Backup", "CurBackupPath"); }},
            {"frmExport",
             [this, readsLetters](const auto& type) {
                 GedcomExportWindow exportWindow(family());
                 type(&exportWindow);
                 testenv::dialogs().addFileAnswer(m_gedcom);
                 // The notice, then the message that the file was made.
                 testenv::messages().setNextAnswers({mb::OK, mb::OK});
                 testinput::click(exportWindow.butOK());
                 const QByteArray file = testfiles::bytesOf(m_gedcom);
                 EXPECT_EQ(strictged::read(file).errors, QStringList());
                 if (!readsLetters) return;
                 EXPECT_TRUE(file.contains("1 NAME Lucja Dvor\xe1k\r\n")) << file.left(600).toStdString();
                 EXPECT_FALSE(file.contains('?'));
             },
             [](const QString& box) -> QString {
                 const QString keys[] = {{}, "Name", "Address1", "Address2", "Address3", "Phone", "Email"};
                 return GetIniString("USER", keys[box.mid(5).toInt()]);
             }},
            {"frmTvkWeb",
             [this, readsLetters](const auto& type) {
                 WebPagesWindow web(family());
                 web.setResult(-1);
                 // No to the reminder about living persons' dates as the window comes up.
                 testenv::messages().setNextAnswers({mb::No});
                 type(&web);
                 // Create the folder; go ahead; the notice; no view of the pages.
                 // Texts that are no addresses are said to be left out of the
                 // pages before the question.
                 if (readsLetters)
                     testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::OK, mb::No});
                 else
                     testenv::messages().setNextAnswers({mb::Yes, mb::OK, mb::Yes, mb::OK, mb::No});
                 testinput::click(web.makePagesButton());
                 // The pages show every letter as typed.
                 if (!readsLetters) return;
                 const QByteArray page = testfiles::bytesOf(m_pagesFolder + QStringLiteral("/famnames.htm"));
                 EXPECT_TRUE(page.contains(
                     HtmlText(QStringLiteral("Prepared by: \u0141ucja Dvo\u0159\u00e1k")).toLatin1()))
                     << page.right(600).toStdString();
             },
             [](const QString& box) -> QString {
                 if (box == QLatin1String("Text12"))
                     return GetIniFolder("FilePaths", "WebPagesSavePath").chopped(1);
                 const QString keys[] = {"Email", "WebSite", {}, "Name"};
                 return GetIniString("USER", keys[box.mid(5).toInt()]);
             }},
        };
    }

    QTemporaryDir m_out;
    const QString m_backupFolder =
        m_out.path() + QStringLiteral("/") + QStringLiteral("Kopie \u0141\u00f3d\u017a");
    const QString m_pagesFolder =
        m_out.path() + QStringLiteral("/") + QStringLiteral("Strony \u0141\u00f3d\u017a");
    const QString m_gedcom = m_out.path() + QStringLiteral("/walk.ged");
};

// The windows as the program makes them, each handed to look once made.
void everyWindow(OpenFamily& family, MainWindow* mainWindow, const std::function<void(QWidget*)>& look,
                 const std::function<PersonRecord(int)>& stored) {
    look(mainWindow);
    look(&personEditor(family));
    {
        MarriageEditor marriage(family);
        look(&marriage);
        SexQuestion sex(family);
        look(&sex);
        PersonPicker picker(family);
        look(&picker);
        FindPersonDialog finder(family);
        look(&finder);
        RelativeChooser chooser(family, SelectOtherList::Partners);
        look(&chooser);
    }
    {
        RelationshipChooser chooser(family);
        look(&chooser);
        UnrelatedNotice unrelated(family, stored(Lone), 0);
        look(&unrelated);
        ChildOtherParentQuestion otherParent(family, ChildAdded);
        look(&otherParent);
        SecondParentQuestion secondParent(family, 0);
        look(&secondParent);
        ParentPartnerQuestion parentPartner(family, stored(John));
        look(&parentPartner);
        UnknownPartnerQuestion unknownPartner(family, stored(Mary));
        look(&unknownPartner);
        PositionQuestion position;
        look(&position);
        DisconnectDialog disconnect(family);
        look(&disconnect);
        RearrangeDialog rearrange(family);
        look(&rearrange);
        OrphanFinder orphans(family);
        look(&orphans);
    }
    {
        auto* splash = new SplashWindow(family);
        look(splash);
        delete splash;
        PasswordQuestion password([](const QString&) { return true; });
        look(&password);
        StartMenu start(family);
        look(&start);
        WelcomeWindow welcome;
        look(&welcome);
        OptionsDialog options(family);
        look(&options);
        BackupWindow backup(family);
        look(&backup);
        TechnicalInfoWindow technical(family);
        look(&technical);
        AboutBox about;
        look(&about);
        OldVersionReminder reminder;
        look(&reminder);
    }
    {
        ReportChooser chooser(family);
        look(&chooser);
        PrintPreviewWindow preview(family, ReportTypeOf(5));
        preview.vars().couple.partner = Mary;
        preview.load();
        look(&preview);
        MarginsDialog margins(preview);
        look(&margins);
        PrinterSetupDialog printer(preview);
        look(&printer);
        FontDialogRequest request;
        request.name = QStringLiteral("Arial");
        request.size = 10;
        FontSizeDialog font(request);
        font.setObjectName(QStringLiteral("font dialog"));
        look(&font);
        preview.close();
    }
    {
        GedcomExportWindow exportWindow(family);
        look(&exportWindow);
        GedcomImportWindow importWindow(family,
                                        testdata::fixtures() + QStringLiteral("gedcom/export_sample.ged"));
        look(&importWindow);
        WebPagesWindow web(family);
        look(&web);
    }
}

// Every window the program has holds the boxes kBoxes names for it, and no
// other: a box added later must say where its text goes. A box whose text
// is not kept says why, and a box that only shows text cannot be typed into.
TEST_F(TypedLetters, TheBoxesOfEveryWindowAreAllKnown) {
    QSet<QString> seen;
    std::printf("Boxes a user can type into, window by window, and where their text goes:\n");
    everyWindow(
        family(), w,
        [&seen](QWidget* window) {
            const QString name = window->objectName();
            SCOPED_TRACE(name.toStdString());
            seen << name;
            const WindowBoxes& known = boxesOf(name);
            QStringList found;
            for (QWidget* box : typingBoxes(window)) found << box->objectName();
            QStringList listed;
            for (const Box& b : known.boxes) listed << QString::fromLatin1(b.name);
            found.sort();
            listed.sort();
            EXPECT_EQ(found, listed) << "the boxes found in " << name.toStdString();
            if (known.boxes.empty()) std::printf("  %s: none\n", known.window);
            for (const Box& b : known.boxes) {
                auto* box = window->findChild<QWidget*>(QString::fromLatin1(b.name));
                if (!box) continue;
                const bool showsOnly = QString::fromUtf8(b.typedOrWhy).contains(QLatin1String("read only"));
                EXPECT_EQ(readOnly(box), showsOnly) << b.name;
                std::printf("  %s %s (%s): %s%s%s\n", known.window, b.name, b.what, describe(b.kept),
                            b.kept == Kept::NotKept ? ", " : "", b.kept == Kept::NotKept ? b.typedOrWhy : "");
            }
        },
        [this](int p) { return stored(p); });
    for (const WindowBoxes& known : kBoxes)
        EXPECT_TRUE(seen.contains(QString::fromLatin1(known.window))) << known.window << " was never made";
}

// Types into every kept box of the window in kBoxes order, each entered with
// a click, typed over and left with Tab, as the user goes from box to box. A
// box hidden or closed until another is filled is typed once it opens.
// held, when given, takes what each box holds once every box is typed.
void typeIntoKeptBoxes(QWidget* window, const std::function<QString(const Box&)>& textOf,
                       QStringList* typedBoxes, QHash<QString, QString>* held = nullptr) {
    if (QApplication::activeWindow() != window) testinput::showActive(window);
    const WindowBoxes& known = boxesOf(window->objectName());
    QSet<QString> done;
    for (bool progress = true; progress;) {
        progress = false;
        for (const Box& b : known.boxes) {
            if (b.kept == Kept::NotKept || done.contains(QLatin1String(b.name))) continue;
            auto* box = window->findChild<QWidget*>(QString::fromLatin1(b.name));
            if (!box || !box->isVisibleTo(window) || !box->isEnabled()) continue;
            auto* several = qobject_cast<QPlainTextEdit*>(box);
            testinput::click(several ? several->viewport() : box);
            EXPECT_TRUE(box->hasFocus()) << b.name;
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            testinput::typeLetters(box, textOf(b));
            QTest::keyClick(box, Qt::Key_Tab);
            done << QLatin1String(b.name);
            typedBoxes->append(QLatin1String(b.name));
            progress = true;
        }
    }
    for (const QString& name : done) {
        auto* box = window->findChild<QWidget*>(name);
        if (held && box) held->insert(name, textOfBox(box));
    }
}

TEST_F(TypedLetters, EveryKeptBoxStoresTheNearestLettersAndSaysSo) {
    ASSERT_TRUE(m_out.isValid());
    const std::function<QString(const Box&)> typedText = [this](const Box& b) { return lettersTyped(b); };
    const std::vector<Walk> walks = walksOfKeptBoxes(true);

    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.window);
        testenv::messages().clear();
        QStringList typedBoxes;
        walk.road([&](QWidget* window) { typeIntoKeptBoxes(window, typedText, &typedBoxes); });

        const WindowBoxes& known = boxesOf(QString::fromLatin1(walk.window));
        // One notice, naming each file that could not hold what was typed.
        int notices = 0;
        QString notice;
        for (const MessageRequest& asked : testenv::messages().requests()) {
            if (asked.title != QLatin1String("Letters Changed")) continue;
            ++notices;
            notice = asked.text;
        }
        for (const Box& b : known.boxes) {
            if (b.kept == Kept::NotKept) continue;
            const QString typed = typedText(b);
            EXPECT_TRUE(typedBoxes.contains(QLatin1String(b.name))) << b.name << " was never typed into";
            const bool folds = !cannotHold(b.kept).isEmpty();
            const QString expected = folds ? folded(typed) : typed;
            const QString got = walk.stored(QLatin1String(b.name));
            EXPECT_EQ(got, expected) << b.name << " (" << b.what << ")";
            if (folds) {
                EXPECT_TRUE(notice.contains(cannotHold(b.kept))) << b.name;
                for (const QString& letter : text::lettersOutsideCp1252(typed))
                    EXPECT_TRUE(notice.contains(letter + QStringLiteral(" as ") + folded(letter)))
                        << b.name << ": " << letter.toStdString();
            }
            std::printf("  %s %s (%s): typed \"%s\", %s holds \"%s\"\n", walk.window, b.name, b.what,
                        typed.toUtf8().constData(), describe(b.kept), got.toUtf8().constData());
        }
        // One notice where any file could not hold a letter typed, naming
        // only those files; none where every letter was kept.
        bool folds = false;
        for (const Kept kept : {Kept::FamilyFile, Kept::SettingsFile, Kept::GedcomFile}) {
            const bool any = std::any_of(known.boxes.begin(), known.boxes.end(), [&](const Box& b) {
                return cannotHold(b.kept) == cannotHold(kept);
            });
            folds = folds || any;
            EXPECT_EQ(notice.contains(cannotHold(kept)), any) << describe(kept);
        }
        EXPECT_EQ(notices, folds ? 1 : 0) << "\"Letters Changed\" boxes";
    }
}

// Every kept box stops where its field ends, counted as its file keeps the
// text: typed far past that (letters that become two or three, an "@" a
// GEDCOM line doubles), each box holds no more than its field, and what is
// kept is what the box held, with the nearest letters, never cut short on
// its way. A folder is typed as the first walk types it: the road creates it.
TEST_F(TypedLetters, EveryKeptBoxStopsWhereItsFieldEnds) {
    ASSERT_TRUE(m_out.isValid());
    const QString tooLong = QStringLiteral("\uFB03x@ ").repeated(70);
    const std::function<QString(const Box&)> typedText = [&](const Box& b) {
        return b.kept == Kept::Exactly ? lettersTyped(b) : tooLong;
    };
    for (const Walk& walk : walksOfKeptBoxes(false)) {
        SCOPED_TRACE(walk.window);
        testenv::messages().clear();
        QStringList typedBoxes;
        QHash<QString, QString> held;
        walk.road([&](QWidget* window) { typeIntoKeptBoxes(window, typedText, &typedBoxes, &held); });
        for (const Box& b : boxesOf(QString::fromLatin1(walk.window)).boxes) {
            if (b.kept == Kept::NotKept) continue;
            SCOPED_TRACE(b.name);
            ASSERT_TRUE(held.contains(QLatin1String(b.name))) << " was never typed into";
            const QString inBox = held.value(QLatin1String(b.name));
            if (b.width > 0) EXPECT_LE(storedLength(inBox, b.kept), b.width) << b.what;
            if (b.kept == Kept::Exactly) continue;
            // A date box shows its text as kept once left; a box of names or
            // places its text trimmed.
            const QString expected = Trim(cannotHold(b.kept).isEmpty() ? inBox : folded(inBox));
            EXPECT_EQ(Trim(walk.stored(QLatin1String(b.name))), expected) << b.what;
            std::printf("  %s %s (%s): holds %d characters of %d typed, %d in the %s of %d\n", walk.window,
                        b.name, b.what, int(inBox.size()), int(tooLong.size()),
                        int(storedLength(inBox, b.kept)), describe(b.kept), b.width);
        }
    }
}

}  // namespace
}  // namespace typedletters_test
