// Progress reports reach the installed service only from the application's thread: a worker's
// reports (a second workstation's posting, a background send) are dropped rather than handed to
// widgets that may only be touched from that thread.
#include "platform/ui/progress_service.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <thread>

namespace {

class RecordingProgress : public ProgressService
{
public:
    explicit RecordingProgress(QStringList& seen) : seen_(seen) {}
    void show(const QString& title, const QString&, int, int, int) override { seen_ << "show:" + title; }
    void control(const QString& command, int) override { seen_ << "control:" + command; }
    void alert(const QString& text, int) override { seen_ << "alert:" + text; }

private:
    QStringList& seen_;
};

} // namespace

TEST(ProgressServiceTest, OnlyTheApplicationsThreadReachesTheInstalledService)
{
    QStringList seen;
    auto previous = ProgressService::install(std::make_unique<RecordingProgress>(seen));
    std::thread worker([] {
        ProgressService::current().control("criar", 10);
        ProgressService::current().show("Captura de XML", "Adicionando itens...", 0, 0, 0);
        ProgressService::current().alert("aviso", 1);
        ProgressService::current().control("fechar", 0);
    });
    worker.join();
    EXPECT_TRUE(seen.isEmpty()) << seen.join(",").toStdString();

    ProgressService::current().control("criar", 10);
    ProgressService::current().control("fechar", 0);
    EXPECT_EQ(seen, (QStringList{"control:criar", "control:fechar"}));
    ProgressService::install(std::move(previous));
}
