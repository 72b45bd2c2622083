#include "platform/sql/dataset.h"
#include "widgets/form_routines.h"
#include "widgets/nivaro_progresso.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(Listas, FindItemsByPieceByCleanTextAndChecks)
{
    QListWidget lista;
    lista.addItems({"primeiro", "xxABCyy", "  joão d'ávila "});
    EXPECT_EQ(IndiceNaLista(&lista, "abc"), 1);
    EXPECT_EQ(IndiceNaLista(&lista, "zzz"), -1);
    EXPECT_TRUE(ExisteNaLista(&lista, "JOÃO DÁVILA"));
    EXPECT_FALSE(ExisteNaLista(&lista, "joao"));
    QPlainTextEdit memo("linha um\nSegunda LINHA\n");
    EXPECT_EQ(IndiceNoMemo(&memo, "segunda"), 1);
    EXPECT_FALSE(AlgumMarcado(&lista));
    lista.item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(AlgumMarcado(&lista));
}

TEST(IndiceModulo, DropsDigitsAndLooksOnlyAtTheFirst24)
{
    EXPECT_EQ(IndiceModulo("estoque 2"), 1);
    EXPECT_EQ(IndiceModulo("Zefra"), 18);
    EXPECT_EQ(IndiceModulo("ESTOQUE ERP"), 24) << "position 24 is past the first 24";
    EXPECT_EQ(IndiceModulo("nada"), 24);
}

TEST(FecharFormsDaClasse, ClosesOnlyFormsOfExactlyThatClass)
{
    auto* progresso = new TNivaroProgresso();
    progresso->show();
    QWidget outro;
    outro.setObjectName("NivaroProgresso2");
    outro.show();
    FecharFormsDaClasse(TNivaroProgresso::staticMetaObject, true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NivaroProgresso, nullptr);
    EXPECT_TRUE(outro.isVisible());
}

TEST(DesligarEventos, DetachesHandlersAndReligarRestoresThem)
{
    Dataset d;
    int postados = 0;
    d.afterPost = [&](Dataset&) { ++postados; };
    d.onCalcFields = [](Dataset&) {};
    DesligarEventos(d);
    EXPECT_FALSE(d.afterPost);
    EXPECT_TRUE(d.onCalcFields) << "the calculated fields keep their handler";
    ReligarEventos(d);
    ASSERT_TRUE(d.afterPost);
    d.afterPost(d);
    EXPECT_EQ(postados, 1);

    Dataset outro;
    outro.afterPost = [](Dataset&) {};
    Dataset vazio;
    DesligarEventos(vazio);
    ReligarEventos(outro);
    EXPECT_FALSE(outro.afterPost) << "the one saved set is the last detached";
}

TEST(DesligarEventos, DetachesEveryBeforeAndAfterHandler)
{
    using Evento = std::function<void(Dataset&)> Dataset::*;
    const std::pair<const char*, Evento> eventos[] = {
        {"beforeInsert", &Dataset::beforeInsert}, {"afterInsert", &Dataset::afterInsert},
        {"beforeEdit", &Dataset::beforeEdit},     {"afterEdit", &Dataset::afterEdit},
        {"afterCancel", &Dataset::afterCancel},   {"beforeScroll", &Dataset::beforeScroll},
        {"afterScroll", &Dataset::afterScroll},   {"beforePost", &Dataset::beforePost},
        {"afterPost", &Dataset::afterPost},       {"afterCommit", &Dataset::afterCommit},
        {"beforeDelete", &Dataset::beforeDelete}, {"afterDelete", &Dataset::afterDelete},
        {"onNewRecord", &Dataset::onNewRecord},   {"afterOpen", &Dataset::afterOpen},
    };
    for (const auto& [nome, evento] : eventos) {
        Dataset d;
        int chamadas = 0;
        d.*evento = [&](Dataset&) { ++chamadas; };
        DesligarEventos(d);
        EXPECT_FALSE(d.*evento) << nome;
        ReligarEventos(d);
        ASSERT_TRUE(d.*evento) << nome;
        (d.*evento)(d);
        EXPECT_EQ(chamadas, 1) << nome;
    }
}
