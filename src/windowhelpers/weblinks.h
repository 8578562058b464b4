#pragma once
// Opening web pages and local files with the desktop's default program, through xdg-open (else
// QDesktopServices). Web addresses come from the settings file, which anyone can edit (the
// maker's pages among them): only http and https addresses are opened, a refused address starts
// nothing, and nothing ever goes through a shell.
//
// Nothing waits for the opener: its exit status, however late it comes, decides, and the caller's
// whenNotStarted then names the page, or the folder of the family web pages, in a message
// (SayNoBrowserForPage, SayNoBrowserForFolder); the windows go on working meanwhile.

#include <functional>

#include <QString>
#include <QUrl>

// What became of a request to open a page or a file.
enum class LinkOpened {
    Opened,      // handed to the desktop's program for it
    Refused,     // no web address (or no file named): nothing was started
    NotStarted,  // no program (web browser, viewer) could be started for it
};

// Opens an http or https address; any other address is refused. The
// desktop's opener tells only by its exit status that it found no program
// for the address, and it may take its time: whenNotStarted runs when it
// has said so, however long it took, while the windows go on working
// meanwhile. It runs at once when the failure is known at once (the result
// is then NotStarted); Opened means handed over, with that verdict to come.
LinkOpened OpenWebAddress(const QString& address, std::function<void()> whenNotStarted = {});
// Opens a local file with the desktop's default program for its type, as
// OpenWebAddress does.
LinkOpened OpenLocalFile(const QString& path, std::function<void()> whenNotStarted = {});

// Says that no web browser could be started, naming the page, so that the
// user can open it another way; the box has the caller's title.
void SayNoBrowserForPage(const QString& address, const QString& title);
// The same for pages written into a folder, naming the folder and the start
// page in it.
void SayNoBrowserForFolder(const QString& folder, const QString& startPage, const QString& title);

// The maker's upgrade page: [Web] UpgradePage (the base address ending in
// "/upgrade/") followed by "16306.htm"; empty when the setting is missing.
QString UpgradePageAddress();

// The maker's technical-support contact page, [Web] ContactPage, and home
// page, [Web] HomePage; empty when the setting is missing.
QString ContactPageAddress();
QString HomePageAddress();

// Replaces the desktop opener (tests record the addresses instead of opening
// them); an empty function restores the desktop's opener.
void setUrlOpener(std::function<bool(const QUrl&)> opener);
