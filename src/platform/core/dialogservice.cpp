/*
 * Every caller reaches dialogs through one service: the one last set with setDialogService, or
 * else a fallback that answers each dialog with a default-constructed result. The finish helpers
 * turn a chosen path into a file result, appending the request's default extension on save and
 * flagging a chosen extension that differs from it. ScriptedDialogService answers each dialog from
 * a queue of prepared answers, oldest first, and records every request and its kind in the order
 * shown. It reports an unscripted dialog as it happens and any unused answers when finish is
 * called.
 */
#include "platform/core/dialogservice.h"

#include <optional>

#include <QFileInfo>
#include <QStringList>

namespace {
// Answers every dialog with a default-constructed result.
class CancellingService : public DialogService {
public:
    FileDialogResult openFile(const FileDialogRequest&) override { return {}; }
    FileDialogResult saveFile(const FileDialogRequest&) override { return {}; }
    PrintDialogResult print(const PrintDialogRequest&) override { return {}; }
    PrintDialogResult printerSetup(const PrintDialogRequest&) override { return {}; }
    FontDialogResult font(const FontDialogRequest&) override { return {}; }
    ColourDialogResult colour(const ColourDialogRequest&) override { return {}; }
    FolderDialogResult folder(const FolderDialogRequest&) override { return {}; }
};

// Stored as given by setDialogService; nothing here deletes it.
DialogService* g_dialogService = nullptr;

// Looks only at the file name, so a dot in a folder name does not count: "x.tar.gz" gives "gz",
// while "a.b/file" and "name." both give an empty text.
QString extensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// On save, a name with no extension gets the default one unless it ends in "/": with default
// "dat", "tree" and "tree." both become "tree.dat". The extension-different flag is then set when
// a default exists and the final extension differs from it in more than letter case, so "tree.TXT"
// sets it and "tree.DAT" does not.
FileDialogResult finish(const FileDialogRequest& request, const QString& chosen, bool addExtension) {
    FileDialogResult result;
    result.accepted = true;
    result.filterIndex = request.filterIndex;
    result.fileName = chosen;
    QString ext = extensionOf(chosen);
    if (addExtension && ext.isEmpty() && !request.defaultExt.isEmpty() &&
        !chosen.endsWith(QLatin1Char('/'))) {
        if (!result.fileName.endsWith(QLatin1Char('.'))) result.fileName += QLatin1Char('.');
        result.fileName += request.defaultExt;
        ext = request.defaultExt;
    }
    // The request's own copy of the flag is dropped, so only the comparison below can set it.
    result.flags = request.flags & ~cdl::OFNExtensionDifferent;
    if (!request.defaultExt.isEmpty() && ext.compare(request.defaultExt, Qt::CaseInsensitive) != 0)
        result.flags |= cdl::OFNExtensionDifferent;
    return result;
}
}  // namespace

DialogService& dialogService() {
    static CancellingService fallback;
    return g_dialogService ? *g_dialogService : fallback;
}

// Passing nullptr returns callers to the fallback.
void setDialogService(DialogService* service) {
    g_dialogService = service;
}

namespace cdl {
FileDialogResult finishSave(const FileDialogRequest& request, const QString& chosen) {
    return finish(request, chosen, true);
}
FileDialogResult finishOpen(const FileDialogRequest& request, const QString& chosen) {
    return finish(request, chosen, false);
}
}  // namespace cdl

// Records the kind and request before answering, so a test sees even an unanswered dialog; with an
// empty queue it counts and reports the dialog and gives nothing. Open and Save share one queue,
// as do Print and Printer Setup.
template <class Request, class Answer>
std::optional<Answer> ScriptedDialogService::next(Kind kind, QList<Request>& asked, const Request& request,
                                                  QList<Answer>& queue) {
    m_kinds.append(kind);
    asked.append(request);
    if (queue.isEmpty()) {
        ++m_unanswered;
        if (m_report)
            m_report(QStringLiteral("A %1 dialog nobody scripted was shown (title \"%2\")")
                         .arg(kindName(kind), request.title));
        return std::nullopt;
    }
    return queue.takeFirst();
}

FileDialogResult ScriptedDialogService::openFile(const FileDialogRequest& request) {
    const std::optional<QString> chosen = next(Open, m_fileRequests, request, m_files);
    // An empty scripted name stands for a cancelled dialog and gives the default result.
    return chosen && !chosen->isEmpty() ? cdl::finishOpen(request, *chosen) : FileDialogResult{};
}

FileDialogResult ScriptedDialogService::saveFile(const FileDialogRequest& request) {
    const std::optional<QString> chosen = next(Save, m_fileRequests, request, m_files);
    return chosen && !chosen->isEmpty() ? cdl::finishSave(request, *chosen) : FileDialogResult{};
}

PrintDialogResult ScriptedDialogService::print(const PrintDialogRequest& request) {
    return next(Print, m_printRequests, request, m_prints).value_or(PrintDialogResult{});
}

PrintDialogResult ScriptedDialogService::printerSetup(const PrintDialogRequest& request) {
    return next(PrinterSetup, m_printRequests, request, m_prints).value_or(PrintDialogResult{});
}

FontDialogResult ScriptedDialogService::font(const FontDialogRequest& request) {
    return next(Font, m_fontRequests, request, m_fonts).value_or(FontDialogResult{});
}

ColourDialogResult ScriptedDialogService::colour(const ColourDialogRequest& request) {
    return next(Colour, m_colourRequests, request, m_colours).value_or(ColourDialogResult{});
}

FolderDialogResult ScriptedDialogService::folder(const FolderDialogRequest& request) {
    const std::optional<QString> chosen = next(Folder, m_folderRequests, request, m_folders);
    if (!chosen || chosen->isEmpty()) return {};
    return FolderDialogResult{true, *chosen};
}

// Counts queued answers still unused, not recorded requests.
int ScriptedDialogService::pendingAnswers() const {
    return static_cast<int>(m_files.size() + m_prints.size() + m_fonts.size() + m_colours.size() +
                            m_folders.size());
}

QString ScriptedDialogService::kindName(Kind kind) {
    switch (kind) {
        case Open:
            return QStringLiteral("Open");
        case Save:
            return QStringLiteral("Save");
        case Print:
            return QStringLiteral("Print");
        case PrinterSetup:
            return QStringLiteral("Printer Setup");
        case Font:
            return QStringLiteral("Font");
        case Colour:
            return QStringLiteral("Colour");
        case Folder:
            return QStringLiteral("Folder");
    }
    return QString();
}

// Reports unused answers per queue, e.g. "2 open/save, 1 font", then drops them; the recorded
// requests, kinds and unanswered count stay for the test to read.
void ScriptedDialogService::finish() {
    if (m_report && pendingAnswers() > 0) {
        QStringList left;
        const auto count = [&left](const char* what, qsizetype n) {
            if (n > 0) left.append(QStringLiteral("%1 %2").arg(n).arg(QLatin1String(what)));
        };
        count("open/save", m_files.size());
        count("print", m_prints.size());
        count("font", m_fonts.size());
        count("colour", m_colours.size());
        count("folder", m_folders.size());
        m_report(
            QStringLiteral("Scripted dialog answers left unused: %1").arg(left.join(QStringLiteral(", "))));
    }
    m_files.clear();
    m_prints.clear();
    m_fonts.clear();
    m_colours.clear();
    m_folders.clear();
}

// Unlike finish, also forgets recorded requests, kinds and the unanswered count, and reports
// nothing.
void ScriptedDialogService::clear() {
    m_files.clear();
    m_prints.clear();
    m_fonts.clear();
    m_colours.clear();
    m_folders.clear();
    m_kinds.clear();
    m_fileRequests.clear();
    m_printRequests.clear();
    m_fontRequests.clear();
    m_colourRequests.clear();
    m_folderRequests.clear();
    m_unanswered = 0;
}
