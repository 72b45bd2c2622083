/*
 * Checks that a document reference such as a sale number yields a menu entry that opens that
 * document. The fixture seeds one sale and one service order with fixed record numbers; the test
 * installs a recording opener, triggers the entry with the expected text and compares what was
 * recorded.
 */
#include "organizer/ui/acesso_modulo.h"

#include "core/services/mensagem.h"
#include "registries/ui/abrir_cadastro.h"
#include "support/zefra_test.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class AcessoModuloTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"recpag", "hstconta", "venda", "os", "producao"});
        db->exec("insert into venda (recno,empresa,numero) values (7,'LOJA','VN-00000001/a0')");
        db->exec("insert into os (recno,empresa,numero) values (46,'LOJA','OS-00000046/26')");
    }
    void TearDown() override
    {
        // The test's opener captures a local list by reference, so it must not stay installed once
        // the test body has ended.
        InstalarAbridorMovimento({});
        ZefraTest::TearDown();
    }
};

// A sale or service order named by an activity opens in the commercial documents through the
// document opener, on its number and record; the form that asked comes back afterwards.
TEST_F(AcessoModuloTest, DocumentoVinculadoAbreNoMovimento)
{
    QStringList abertos;
    InstalarAbridorMovimento(
        [&abertos](const QString& numero, const QString& recno) { abertos << numero + ":" + recno; });
    const struct
    {
        const char* referencia;
        const char* entrada;
        const char* aberto;
    } casos[] = {
        {"VN-00000001/a0", "Movimento", "VN-00000001/a0:7"},
        {"OS-00000046/26", "Ordem de Serviço", "OS-00000046/26:46"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.referencia);
        abertos.clear();
        mensagens->shown.clear();
        QWidget chamador;
        QMenu menu;
        ASSERT_TRUE(MontarMenuModulos(menu, c.referencia, "LOJA", &chamador));
        QAction* acao = nullptr;
        for (QAction* a : menu.actions())
            if (a->text() == c.entrada)
                acao = a;
        ASSERT_TRUE(acao);
        acao->trigger();
        // The sale seeded with recno 7 must arrive as "VN-00000001/a0:7"; comparing with a
        // one-item list also fails if the opener ran twice or not at all.
        EXPECT_EQ(abertos, QStringList{c.aberto});
        EXPECT_FALSE(mensagens->saw("não está disponível"));
        EXPECT_TRUE(chamador.isMaximized());
    }
}

} // namespace
