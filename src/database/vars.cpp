#include "database/vars.h"

#include <algorithm>

#include "database/messages.h"
#include "database/namefit.h"

PersonRecord EditRec;
PersonRecord PersonRec;
PersonRecord SelectedRec;
MarriageRecord MarriageRec;
MarriageDetailRecord MarriageDetailRec;
NoteRecord NoteRec;
ConfigRecord Config;
std::array<MarriageRecord, limits::MaxMarriages + 1> MarIdx;

QString NotesText;
bool NotesChanged = false;
int PersonRecNum = 0;
bool UCaseFamname = false;
bool Saved = true;
bool DataChanged = false;
bool CancelRefused = false;
int DeletedCount = 0;
std::array<QString, 13> QuickKeyTexts;

QString AppDataPath;
QString DataPath;
QString AppPath;
QString WindowsPath;
QString CurrentFilePath;

bool StartingUp = false;
bool CancelFlag = false;
int PrintType = 0;
bool SaveFailed = false;

bool AddingPerson = false;
bool ConnectingPerson = false;
bool EditingPerson = false;
bool EditingMarriage = false;
bool AsFather = false;
bool AsMother = false;
bool AsSibling = false;
bool AsPartner = false;
bool AsChild = false;
bool AsUnrelated = false;
bool AddChildMode = false;
bool AddChildToCouple = false;
bool InsertPartnerMode = false;
int InsertPosition = 0;
int PickChild = 0;

std::array<std::array<int, 21>, 21> PartnerList{};
std::array<QString, 21> MarriageDates;
std::array<int, 21> SpouseList{};
std::array<int, 41> ChildList{};
int ChildCount = 0;
std::array<int, 41> SiblingList{};
std::array<int, 4> GrandparentList{};
int ParentsFamily = 0;
int CurrentMarriage = 0;
int CouplePartner = 0;
int PartnerIndex = 1;
QString PartnerName;
int ChildPageOffset = 0;

bool DisconnectingPartner = false;
int AddedPartner = 0;
int MsgAnswer = 0;
ConnectParentLabels frmConnectParentLabels;

double ScreenScale = 1.0;
bool SmallScreen = false;

double SaveStamp = 0;
qint16 DiskNo = 0;
qint16 MoreDisks = 0;

QString HelpFilePath;
QString RunFolder;

DateBoxes* PersonDateBoxes = nullptr;
DateBoxes* MarriageDateBoxes = nullptr;
int BoxColour1 = 0xC0FFFF;
int BoxColour2 = 0xC0FFC0;
std::array<QString, 4> GrandparentTips;
std::array<QString, 2> ParentTips;
std::array<QString, 4> ChildTips;
FixedText<80> SelectedNameText;
FixedText<25> SelectedDatesText;
QString PartnerDatesText;
FixedText<5> SelectedNumText;

bool IsPersonNumber(int p) {
    return p >= 1 && p <= Config.PersonCount;
}

bool IsMarriageNumber(int m) {
    return m >= 1 && m <= Config.MarriageCount && m <= limits::MaxMarriages;
}

int LastMarriageRecord() {
    return std::clamp<int>(Config.MarriageCount, 0, limits::MaxMarriages);
}

void ResetProgramState() {
    EditRec = PersonRecord();
    PersonRec = PersonRecord();
    SelectedRec = PersonRecord();
    MarriageRec = MarriageRecord();
    MarriageDetailRec = MarriageDetailRecord();
    NoteRec = NoteRecord();
    Config = ConfigRecord();
    MarIdx.fill(MarriageRecord());

    NotesText.clear();
    NotesChanged = false;
    PersonRecNum = 0;
    UCaseFamname = false;
    Saved = true;
    DataChanged = false;
    CancelRefused = false;
    DeletedCount = 0;
    QuickKeyTexts.fill(QString());

    AppDataPath.clear();
    DataPath.clear();
    AppPath.clear();
    WindowsPath.clear();
    CurrentFilePath.clear();

    StartingUp = false;
    CancelFlag = false;
    PrintType = 0;
    SaveFailed = false;

    AddingPerson = ConnectingPerson = EditingPerson = EditingMarriage = false;
    AsFather = AsMother = AsSibling = AsPartner = AsChild = AsUnrelated = false;
    AddChildMode = AddChildToCouple = InsertPartnerMode = false;
    InsertPosition = 0;
    PickChild = 0;

    for (auto& row : PartnerList) row.fill(0);
    MarriageDates.fill(QString());
    SpouseList.fill(0);
    ChildList.fill(0);
    ChildCount = 0;
    SiblingList.fill(0);
    GrandparentList.fill(0);
    ParentsFamily = 0;
    CurrentMarriage = 0;
    CouplePartner = 0;
    PartnerIndex = 1;
    PartnerName.clear();
    ChildPageOffset = 0;

    DisconnectingPartner = false;
    AddedPartner = 0;
    MsgAnswer = 0;
    frmConnectParentLabels = ConnectParentLabels();

    ScreenScale = 1.0;
    SmallScreen = false;

    SaveStamp = 0;
    DiskNo = 0;
    MoreDisks = 0;

    HelpFilePath.clear();
    RunFolder.clear();

    // The field-name entries change while the program runs; a reset brings
    // back the texts every run starts with.
    InitMessages();
    // ---- records: record helpers, notes, name fitting ----
    setPicdummy(nullptr);

    PersonDateBoxes = nullptr;
    MarriageDateBoxes = nullptr;
    BoxColour1 = 0xC0FFFF;
    BoxColour2 = 0xC0FFC0;
    GrandparentTips.fill(QString());
    ParentTips.fill(QString());
    ChildTips.fill(QString());
    SelectedNameText = QString();
    SelectedDatesText = QString();
    PartnerDatesText.clear();
    SelectedNumText = QString();
}
