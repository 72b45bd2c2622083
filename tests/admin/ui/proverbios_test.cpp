#include "support/zefra_test.h"

#include "admin/ui/autoria.h"
#include "admin/ui/janelas_admin.h"
#include "admin/ui/proverbios.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

#include <QLabel>
#include <QTest>

namespace {

class ProverbiosTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"biblia"});
    }
};

TEST_F(ProverbiosTest, ShownToWhoHoldsTheRightWhenThereAreMessages)
{
    const struct
    {
        bool direito;
        const char* mensagem; // null: the table stays empty
        bool mostra;
    } casos[] = {
        {true, nullptr, false},
        {false, "Quem espera sempre alcança.", false},
        {true, "Quem espera sempre alcança.", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.direito) + (c.mensagem ? c.mensagem : "-"));
        db->exec("delete from biblia");
        if (c.mensagem)
            db->exec(QString("insert into biblia (descricao) values ('") + c.mensagem + "')");
        EstadoVariaveis().ListaDireitos = c.direito ? QStringList{"biblia"} : QStringList{};
        QString visto;
        if (c.mostra)
            dialogos.whenOpened<TPainelProverbios>([&](TPainelProverbios& p) {
                visto = p.L01->text();
                p.accept();
            });
        EXPECT_EQ(DefineProverbios(), c.mostra);
        if (c.mostra) {
            EXPECT_EQ(visto, QString::fromUtf8(c.mensagem)) << "one row: that row every time";
        }
    }
}

// The panel is twice as high as its message, at least 175, and half as wide again as the
// message: a short message keeps 175, a long one grows the panel with it.
TEST(PainelProverbiosTest, ThePanelGrowsWithItsMessage)
{
    QStringList linhas;
    for (int i = 1; i <= 12; ++i)
        linhas << "Linha " + QString::number(i) + " da mensagem do dia";
    for (const QString& mensagem : {QString("Quem espera sempre alcança."), linhas.join('\n')}) {
        SCOPED_TRACE(mensagem.size());
        TPainelProverbios painel(mensagem);
        painel.show();
        const QSize rotulo = painel.L01->sizeHint();
        EXPECT_EQ(painel.height(), std::max(2 * rotulo.height(), 175));
        EXPECT_GE(painel.width(), rotulo.width() * 3 / 2);
    }
}

// The login opens the day's message by its registered name, below the top it leaves in
// PosicaoProverbios (the main window's top bar).
TEST_F(ProverbiosTest, TheRegisteredOpenerPlacesThePanelBelowTheLoginsTop)
{
    RegistrarJanelasAdmin();
    db->exec("insert into biblia (descricao) values ('Quem espera sempre alcança.')");
    EstadoVariaveis().ListaDireitos = {"biblia"};
    for (const int topo : {125, 420}) {
        SCOPED_TRACE(topo);
        PosicaoProverbios = topo;
        int visto = -1;
        dialogos.whenOpened<TPainelProverbios>([&](TPainelProverbios& p) {
            visto = p.y();
            p.accept();
        });
        AbrirJanela("TAutoria.DefineProverbios", {});
        EXPECT_GE(visto, topo);
    }
}

// The authorship window shows its caption and closes with Enter as with Esc.
TEST_F(ProverbiosTest, TheAuthorshipWindowClosesWithEnterOrEsc)
{
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape}) {
        QString titulo;
        bool fechou = false;
        dialogos.whenOpened<TAutoria>([&](TAutoria& a) {
            titulo = a.windowTitle();
            QTest::keyClick(&a, tecla);
            fechou = !a.isVisible();
        });
        TAutoria::Lob();
        EXPECT_EQ(titulo, "Autoria (Copywrite)");
        EXPECT_TRUE(fechou) << tecla;
    }
}

} // namespace
