#pragma once

#include <QString>
#include <memory>
#include <vector>

// The progress window and the floating alert are services, like the message box: the program
// installs its windows, and a routine that reports progress (the upgrade run, the rights
// seeding, an import) creates no window of its own. The default does nothing.
class ProgressService
{
public:
    virtual ~ProgressService() = default;
    // A caption or text "fechar" (any case) closes the progress.
    virtual void show(const QString& title, const QString& text, int top, int maximum, int step)
    {
        (void)title, (void)text, (void)top, (void)maximum, (void)step;
    }
    // Commands "fechar", "remontar", "criar" and "andamento" (any case).
    virtual void control(const QString& command, int maximum) { (void)command, (void)maximum; }
    // An empty text closes the alert; seconds below 1 keep it until it is closed.
    virtual void alert(const QString& text, int seconds) { (void)text, (void)seconds; }

    static ProgressService& current();
    // Installs a service and returns the one it replaces (null: back to the do-nothing one).
    static std::unique_ptr<ProgressService> install(std::unique_ptr<ProgressService> service);
};

// Records every report, for tests.
class ScriptedProgress : public ProgressService
{
public:
    struct Report
    {
        QString kind; // "show", "control" or "alert"
        QString title;
        QString text;
        int number = 0; // maximum, or the alert's seconds
    };
    void show(const QString& title, const QString& text, int, int maximum, int) override
    {
        reports.push_back({"show", title, text, maximum});
    }
    void control(const QString& command, int maximum) override
    {
        reports.push_back({"control", {}, command, maximum});
    }
    void alert(const QString& text, int seconds) override { reports.push_back({"alert", {}, text, seconds}); }
    bool saw(const QString& fragment) const
    {
        for (const Report& r : reports)
            if (r.title.contains(fragment) || r.text.contains(fragment))
                return true;
        return false;
    }

    std::vector<Report> reports;
};

// Installs a ScriptedProgress for the lifetime of the object (tests).
class ScopedScriptedProgress
{
public:
    ScopedScriptedProgress()
    {
        auto scripted = std::make_unique<ScriptedProgress>();
        scripted_ = scripted.get();
        previous_ = ProgressService::install(std::move(scripted));
    }
    ~ScopedScriptedProgress() { ProgressService::install(std::move(previous_)); }
    ScopedScriptedProgress(const ScopedScriptedProgress&) = delete;
    ScopedScriptedProgress& operator=(const ScopedScriptedProgress&) = delete;
    ScriptedProgress* operator->() { return scripted_; }

private:
    ScriptedProgress* scripted_;
    std::unique_ptr<ProgressService> previous_;
};
