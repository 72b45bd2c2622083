/*
 * Checks how the print preview window answers mouse presses and what its button bar shows. The
 * fixture replaces the global AbridorAjuda with a recorder, so a request for help becomes a path
 * and topic number in abertos. Presses are sent straight to the widgets, and the tests then read
 * abertos to see whether help was requested and with which arguments.
 */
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
        // Kept so that TearDown can put it back: the replacement captures this, and left installed
        // it would point at a destroyed fixture.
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
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and abertos can be read right after the call.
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
    // For the preview area the target is its viewport, because a Qt scroll area receives mouse
    // input there and not on the outer frame.
    QWidget* controles[] = {
        janela.Sair,        janela.ZoomMais,           janela.PaginaInicio,  janela.PaginaFim,
        janela.TotalPagina, janela.EscolherImpressora, janela.SigaImpressao, janela.MyPrevForm->viewport()};
    for (QWidget* w : controles) {
        // Emptied for each control so the count below belongs to one press; otherwise the second
        // control would find 2 entries.
        abertos.clear();
        Pressionar(w, Qt::RightButton);
        // Fatal on purpose: the next lines read abertos[0], which does not exist if no help was
        // requested.
        ASSERT_EQ(abertos.size(), 1u) << w->objectName().toStdString();
        EXPECT_EQ(abertos[0].first, arquivo);
        EXPECT_EQ(abertos[0].second, 0);
    }
    EXPECT_TRUE(mensagens->shown.empty());
}

TEST_F(PreImprimeAjudaTest, TheBarCarriesEveryButtonWithItsCaptionAndHint)
{
    TPreImprime janela;
    struct Caso
    {
        QPushButton* botao;
        const char* legenda; // nullptr: a picture only
        const char* dica;
    };
    const Caso casos[] = {
        {janela.ImprimirPreImpressao, "Im&prima", "Enviar para Impressora"},
        {janela.Calcular, nullptr, "Calculadora"},
        {janela.Sair, "Esc", "Saída "},
        {janela.Help, "F1 Help", "Click Botão Direito do Mouse em Cima da Dúvida"},
        {janela.ZoomMais, nullptr, "Ampliar"},
        {janela.ZoomMenus, nullptr, "Reduzir"},
        {janela.Baixo, "End", "Fim da Página"},
        {janela.Cima, "Home", "Topo da Página"},
        {janela.Fim, nullptr, "Última Página"},
        {janela.Proxima, "Pg Dn", "Próxima Página"},
        {janela.Anterior, "Pg Up", "Página Anterior"},
        {janela.Primeira, nullptr, "Primeira Página"},
    };
    for (const Caso& c : casos) {
        ASSERT_NE(c.botao, nullptr) << c.dica;
        // The expected texts hold accented letters as UTF-8 bytes, so they are decoded before the
        // comparison.
        EXPECT_EQ(c.botao->toolTip(), QString::fromUtf8(c.dica));
        if (c.legenda) {
            EXPECT_EQ(c.botao->text(), QString::fromUtf8(c.legenda)) << c.dica;
        }
    }
    // The help button answers the right button like every other control of the window.
    Pressionar(janela.Help, Qt::RightButton);
    // No clear is needed first: the loop above only reads texts, so this one press accounts for
    // the single entry.
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].second, 0);
}

TEST_F(PreImprimeAjudaTest, TheLeftButtonOpensNoHelp)
{
    TPreImprime janela;
    Pressionar(janela.PaginaInicio, Qt::LeftButton);
    Pressionar(janela.Sair, Qt::LeftButton);
    Pressionar(janela.MyPrevForm->viewport(), Qt::LeftButton);
    // One check covers all three presses, since an entry from any of them would remain in the
    // list.
    EXPECT_TRUE(abertos.empty());
}

} // namespace
