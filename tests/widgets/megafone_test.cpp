#include "support/zefra_test.h"

#include "core/session/globais.h"
#include "widgets/tools/megafone.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

TEST(Megafone, CamposEmBrancoNaOrdemDoFormulario)
{
    EXPECT_EQ(FaltaNaAtividade({"", "x", "ANA"}), ", Título da atividade não pode ficar em branco !!!");
    EXPECT_EQ(FaltaNaAtividade({"Ligar", "x", " "}), ", Responsável não pode Ficar em Branco !!!");
    EXPECT_EQ(FaltaNaAtividade({"Ligar", "  ", "ANA"}), ", Descrição não pode ficar em Branco !!!");
    EXPECT_TRUE(FaltaNaAtividade({"Ligar", "Cliente pediu", "ANA"}).isEmpty());
}

class MegafoneTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"atendcli", "andamat", "icatividade", "vendedor", "setor", "contador", "concluid"});
        db->exec("insert into vendedor (apelido,setor) values ('BETO','Financeiro')");
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
    }
};

// The task goes to the organizer as an urgent activity of the responsible person, with the
// description cleared of the characters that would break a statement.
TEST_F(MegafoneTest, SigaRegistraAAtividadeUrgenteParaOResponsavel)
{
    TNivaroMegafone megafone;
    megafone.TituloAtividade->setText("Ligar para o cliente");
    megafone.IncluirDescricaoProblema->setPlainText("Pediu o \"genérico\"; retorno hoje");
    megafone.IncluirResponsavel->setText("BETO");
    megafone.CkPrivado->setChecked(true);
    megafone.SigaInclusaoClick();

    EXPECT_TRUE(mensagens->saw("ANA, Atividade Registrada !!!")) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select concat_ws('/',prioridade,responsavel,cliente,resumoproblema,problema,privado,"
                    "atendente,empresa) from atendcli"),
              "Urgente/BETO/Ligar para o cliente/Fast job/Pediu o genérico retorno hoje/T/ANA/LOJA");
    EXPECT_EQ(count("select count(*) from andamat where atendente='BETO'"), 2);
    EXPECT_TRUE(megafone.TituloAtividade->text().isEmpty()) << "the fields are emptied for the next task";
}

TEST_F(MegafoneTest, CampoEmBrancoNaoGravaNada)
{
    TNivaroMegafone megafone;
    megafone.TituloAtividade->setText("Ligar");
    megafone.IncluirResponsavel->setText("BETO");
    EXPECT_ANY_THROW(megafone.SigaInclusaoClick()); // the message ends the click
    EXPECT_TRUE(mensagens->saw("Descrição não pode ficar em Branco"));
    EXPECT_EQ(count("select count(*) from atendcli"), 0);
}

} // namespace
