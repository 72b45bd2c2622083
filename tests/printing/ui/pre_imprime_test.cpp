#include "core/files/ajuda.h"
#include "core/session/globais.h"
#include "printing/ui/pre_imprime.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class PreImprimeAjudaTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        PastaSistema = pasta.path();
        NomeUsuario = "ANA";
        ASSERT_TRUE(QDir(pasta.path()).mkpath("help"));
        QFile ajuda(pasta.filePath(QString("help/") + ArquivoAjudaPadrao));
        ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
        ajuda.write("ajuda");
        anterior = AbridorAjuda;
        AbridorAjuda = [this](const QString& caminho, int topico) {
            abertos.push_back({caminho, topico});
            return true;
        };
    }
    void TearDown() override
    {
        AbridorAjuda = anterior;
        ZefraTest::TearDown();
    }
    static bool Pressionar(QWidget* w, Qt::MouseButton botao)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), botao, botao,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    QTemporaryDir pasta;
    std::function<bool(const QString&, int)> anterior;
    std::vector<std::pair<QString, int>> abertos;
};

TEST_F(PreImprimeAjudaTest, TheRightButtonOnAControlOpensTheGeneralHelpAtItsStart)
{
    TPreImprime janela;
    const QString arquivo = pasta.filePath(QString("help/") + ArquivoAjudaPadrao);
    QWidget* controles[] = {
        janela.Sair,        janela.ZoomMais,           janela.PaginaInicio,  janela.PaginaFim,
        janela.TotalPagina, janela.EscolherImpressora, janela.SigaImpressao, janela.MyPrevForm->viewport()};
    for (QWidget* w : controles) {
        abertos.clear();
        Pressionar(w, Qt::RightButton);
        ASSERT_EQ(abertos.size(), 1u) << w->objectName().toStdString();
        EXPECT_EQ(abertos[0].first, arquivo);
        EXPECT_EQ(abertos[0].second, 0);
    }
    EXPECT_TRUE(mensagens->shown.empty());
}

TEST_F(PreImprimeAjudaTest, TheLeftButtonOpensNoHelp)
{
    TPreImprime janela;
    Pressionar(janela.PaginaInicio, Qt::LeftButton);
    Pressionar(janela.Sair, Qt::LeftButton);
    Pressionar(janela.MyPrevForm->viewport(), Qt::LeftButton);
    EXPECT_TRUE(abertos.empty());
}

} // namespace
