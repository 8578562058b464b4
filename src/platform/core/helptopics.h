#pragma once
// The help file's topics, named for what each one helps with. A window sets
// its topic (DialogBase::setHelpContext) and F1 or its Help button opens the
// help there; a message box may offer a Help button for a topic.

namespace helptopic {

enum Topic : int {
    EmptyFamily = 100,  // the start menu, and the main window of a family with no one in it
    FamilyView = 101,
    HelpContents = 102,
    AddingPerson = 200,  // the person editor holding someone new to the family
    AddingRelative = 201,
    SexQuestion = 202,
    AddingChildOtherParent = 207,
    ConnectingChildOtherParent = 208,
    ParentPartnerQuestion = 209,
    MarriageEditor = 210,
    SecondParentQuestion = 211,
    ChildPosition = 212,
    AddingPartnerPosition = 213,
    AddingSiblingPosition = 214,
    ConnectingPartnerPosition = 215,
    ConnectingSiblingPosition = 216,
    EditingPerson = 300,
    Options = 400,
    PersonPicker = 500,
    FindPerson = 503,
    // Each report's own topics (602 to 610 but 607) are named in its row of
    // the report table (print/reporttable.cpp).
    ReportChooser = 601,
    PrintPreview = 607,
    Margins = 611,
    Connecting = 700,  // the relationship chooser when connecting; the unknown-partner question
    Disconnecting = 702,
    Backup = 802,
    OrphanFinder = 804,
    GedcomExport = 806,
    GedcomImportHelp = 807,  // the import window's Help button
    WebPages = 811,
    GedcomImport = 900,
    BackupQuestion = 1111,
};

}  // namespace helptopic
