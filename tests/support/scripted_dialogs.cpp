// The part of the tests' dialog service that needs no window: the boxes answered from the
// queues, the record and the queues' check. The printer and the modal windows are answered in
// tests/support/widgets (the programs without windows have none).
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

const char* fileKindName(FileRequest::Kind kind)
{
    switch (kind) {
    case FileRequest::Kind::Open:
        return "file to open";
    case FileRequest::Kind::OpenMany:
        return "files to open";
    case FileRequest::Kind::Save:
        return "file to save";
    case FileRequest::Kind::Folder:
        return "folder";
    }
    return "file";
}

} // namespace

// The first call creates the object and hands its ownership to DialogService, keeping only a raw
// pointer; later calls return that same object, so what a case queues here is what the installed
// service answers from.
ScriptedDialogs& ScriptedDialogs::program()
{
    static ScriptedDialogs* dialogs = [] {
        auto owned = std::make_unique<ScriptedDialogs>();
        ScriptedDialogs* raw = owned.get();
        DialogService::install(std::move(owned));
        return raw;
    }();
    return *dialogs;
}

QStringList ScriptedDialogs::chooseFiles(const FileRequest& request)
{
    // Recorded before the queue is looked at, so a request that nobody answered still shows in the
    // record.
    fileRequests.push_back(request);
    if (files_.empty()) {
        ADD_FAILURE() << "a box asked for a " << fileKindName(request.kind) << " (\""
                      << request.title.toStdString() << "\") that the test did not answer";
        return {};
    }
    // An empty list queued by giveUpFile() comes out here as an ordinary answer: the caller gets
    // the same empty result as above, but the case does not fail.
    QStringList answer = files_.front();
    files_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    inputRequests.push_back(request);
    // An empty queue fails the case, while a queued nullopt is a deliberate giving up and passes
    // through below.
    if (inputs_.empty()) {
        ADD_FAILURE() << "an input box (\"" << request.title.toStdString() << "\", \""
                      << request.label.toStdString() << "\") that the test did not answer";
        return std::nullopt;
    }
    auto answer = inputs_.front();
    inputs_.pop_front();
    return answer;
}

std::optional<QColor> ScriptedDialogs::chooseColour(const ColourRequest& request)
{
    if (colours_.empty()) {
        ADD_FAILURE() << "a colour box (\"" << request.title.toStdString()
                      << "\") that the test did not answer";
        return std::nullopt;
    }
    const QColor answer = colours_.front();
    colours_.pop_front();
    // An invalid colour, such as a default QColor(), stands for giving up, since this queue holds
    // plain colours and not optionals.
    if (!answer.isValid())
        return std::nullopt;
    return answer;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const FontRequest& request)
{
    if (fonts_.empty()) {
        ADD_FAILURE() << "a font box (\"" << request.title.toStdString()
                      << "\") that the test did not answer";
        return std::nullopt;
    }
    const QFont answer = fonts_.front();
    fonts_.pop_front();
    return answer;
}

// Builds one readable line for each leftover file, input, printer or window entry, but a single
// line for colours and one for fonts however many remain: three colours left give one line. An
// empty list means that everything queued was used.
QStringList ScriptedDialogs::unused() const
{
    QStringList left;
    for (const auto& f : files_)
        left << "the file answer [" + f.join(", ") + "]";
    for (const auto& i : inputs_)
        left << "the input answer [" + i.value_or("(give up)") + "]";
    // A printer answer is a stored function, so all that can be told about it is whether it gives
    // up.
    for (const auto& p : printers_)
        left << (p ? "a printer answer" : "a printer answer (give up)");
    if (!colours_.empty())
        left << "a colour answer";
    if (!fonts_.empty())
        left << "a font answer";
    for (const auto& w : windows_)
        left << QString("the window ") + w.kind->className();
    return left;
}

void ScriptedDialogs::clear()
{
    // Back to the default, so one case's leniency towards unexpected windows does not reach the
    // next.
    closeUnexpected = false;
    files_.clear();
    inputs_.clear();
    printers_.clear();
    colours_.clear();
    fonts_.clear();
    windows_.clear();
    fileRequests.clear();
    inputRequests.clear();
    printRequests.clear();
    windowsRun.clear();
}

bool ScriptedDialogs::answering(const QWidget* window) const
{
    // Compares the address only and never reads through the pointer.
    return answering_.contains(window);
}
