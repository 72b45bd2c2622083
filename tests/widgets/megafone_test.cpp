/*
 * Follows a quick task from the form to the database: the check for blank fields, the activity in
 * atendcli, and its two entries in andamat, one for the creator and one for the responsible
 * person. Most tests drive TNivaroMegafone as a user would, while others call
 * RegistrarAtividadeRapida directly. They also cover the drop-down list of staff, the heading
 * strip, and a write that fails halfway, which must leave nothing behind and hold no lock while
 * its message is open.
 */
#include "support/zefra_test.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "support/trava_na_mensagem.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/tools/megafone.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

TEST(Megafone, CamposEmBrancoNaOrdemDoFormulario)
{
    // The values are given as title, description and responsible person. Text made only of spaces
    // counts as blank.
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
        tabelas(
            {"atendcli", "andamat", "icatividade", "vendedor", "setor", "contador", "concluid", "cfblob"});
        db->exec("insert into vendedor (apelido,setor) values ('BETO','Financeiro')");
        // These session globals end up in the saved activity as atendente and empresa, which is
        // why the tests expect ANA and LOJA there.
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
    // concat_ws skips null columns, so a column left null would shorten the text and fail the
    // comparison.
    EXPECT_EQ(value("select concat_ws('/',prioridade,responsavel,cliente,resumoproblema,problema,privado,"
                    "atendente,empresa) from atendcli"),
              "Urgente/BETO/Ligar para o cliente/Fast job/Pediu o genérico retorno hoje/T/ANA/LOJA");
    EXPECT_EQ(value("select concat_ws('/',setor,assunto,contato,cobradodolmex) from atendcli"),
              "Financeiro/Fast job/ANA/1");
    // Comparing the columns with each other checks the times without depending on the clock.
    EXPECT_EQ(count("select count(*) from atendcli where Inicio=PrazoConclusao and Inicio=Previsaoconclusao"),
              1);
    // One entry for the creator, read and closed at once, and one for the responsible person.
    EXPECT_EQ(value("select andamento from andamat where atendente='ANA'"),
              "<- Criador -> \r\nPediu o genérico retorno hoje");
    EXPECT_EQ(
        count("select count(*) from andamat where atendente='ANA' and Lido=Inicio and Ciente=Inicio and "
              "Fim=Inicio and Prazo=Inicio"),
        1);
    EXPECT_EQ(value("select andamento from andamat where atendente='BETO'"),
              "<- Responsável Atenção -> \r\nPediu o genérico retorno hoje");
    EXPECT_EQ(count("select count(*) from andamat"), 2);
    // The join proves that both entries carry the number of the activity they belong to; an entry
    // with another number would drop out of the count.
    EXPECT_EQ(count("select count(*) from andamat a join atendcli t on t.numero=a.numero"), 2);
    EXPECT_TRUE(megafone.TituloAtividade->text().isEmpty()) << "the fields are emptied for the next task";
}

// The responsible person's entry carries a deadline only when the organizer repeats it; a
// nickname the staff list does not hold keeps the task, without a sector.
TEST_F(MegafoneTest, PrazoDoResponsavelSegueAConfiguracaoENomeDesconhecidoFicaSemSetor)
{
    struct Caso
    {
        const char* responsavel;
        bool replicarPrazo;
        const char* setor;
    };
    for (const Caso& c :
         {Caso{"BETO", false, "Financeiro"}, Caso{"BETO", true, "Financeiro"}, Caso{"CARLA", false, ""}}) {
        // The three cases reuse the same tables. Clearing cfblob as well keeps the setting of the
        // second case from reaching the third.
        db->exec("delete from atendcli");
        db->exec("delete from andamat");
        db->exec("delete from cfblob");
        if (c.replicarPrazo)
            db->exec("insert into cfblob (nome,status) values ('parlenkreplicarprazo','T')");
        ASSERT_TRUE(RegistrarAtividadeRapida({"Ligar", "Cliente pediu", c.responsavel})) << c.responsavel;
        // concat gives null as soon as one part is null, so ifnull turns a missing sector into an
        // empty text: CARLA is expected as "CARLA/".
        EXPECT_EQ(value("select concat(responsavel,'/',ifnull(setor,'')) from atendcli"),
                  QString(c.responsavel) + "/" + c.setor);
        // With the setting on, the deadline must equal the start; otherwise it must be null. An
        // entry that breaks the rule is not counted, so the result would be 0 instead of 1.
        EXPECT_EQ(count("select count(*) from andamat where atendente=" + QString("'") + c.responsavel +
                        "' and " + (c.replicarPrazo ? "prazo=inicio" : "prazo is null")),
                  1)
            << c.responsavel << " " << c.replicarPrazo;
    }
}

// Entering the responsible's box drops the staff's nicknames down under it, without the maker's
// support logins; the one taken goes into the box.
TEST_F(MegafoneTest, ResponsavelVemDaListaDoPessoalSemOsLoginsDoSuporte)
{
    db->exec("insert into vendedor (apelido,setor) values ('DOLMEX1','Suporte'),('CAIO','Caixa')");
    TNivaroMegafone megafone;
    megafone.show();
    megafone.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&megafone));
    // The focus event is sent by hand, so the list opens without depending on the form's tab
    // order.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(megafone.IncluirResponsavel, &entrar);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_TRUE(F3ComboSql->Query.locate({"apelido"}, {"BETO"}));
    EXPECT_FALSE(F3ComboSql->Query.locate({"apelido"}, {"DOLMEX1"}));
    // locate also moves to the record it finds, and the double click takes the current one. CAIO
    // must therefore be the last search before it.
    ASSERT_TRUE(F3ComboSql->Query.locate({"apelido"}, {"CAIO"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(megafone.IncluirResponsavel->text(), "CAIO");
    QApplication::processEvents();
    delete F3ComboSql.data();
}

// The heading strip shows the edition's gradient under the title, in the gradient's text colour.
TEST_F(MegafoneTest, TituloSobreODegradeeDaEdicao)
{
    // This is a reference to state shared with the rest of the program, so the old gradient and
    // colour are kept and put back at the end. The form lives in its own block so that it is gone
    // before they are restored.
    TEstadoVariaveis& estado = EstadoVariaveis();
    const QImage degradeeAnterior = estado.DegradeePadrao;
    const QColor letraAnterior = estado.CorLetraDegradee;
    QImage degradee(8, 4, QImage::Format_RGB32);
    // One solid colour is enough: any pixel of the strip then identifies the picture.
    degradee.fill(QColor(0, 0, 160));
    estado.DegradeePadrao = degradee;
    estado.CorLetraDegradee = QColor(255, 255, 0);
    {
        TNivaroMegafone megafone;
        auto* faixa = megafone.findChild<QLabel*>("ImagemTitulo");
        ASSERT_TRUE(faixa);
        EXPECT_TRUE(faixa->hasScaledContents());
        EXPECT_EQ(faixa->pixmap().toImage().pixelColor(3, 2), QColor(0, 0, 160));
        EXPECT_EQ(megafone.LbTitulo->parentWidget(), faixa) << "the title lies on the strip";
        EXPECT_EQ(megafone.LbTitulo->text(), "Inclusão de Atividade");
        EXPECT_EQ(megafone.LbTitulo->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    }
    estado.DegradeePadrao = degradeeAnterior;
    estado.CorLetraDegradee = letraAnterior;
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

// A refused activity is told once its unit has ended: while the box is open every other
// workstation can draw its document numbers.
TEST_F(MegafoneTest, AtividadeRecusadaAvisaDepoisDeLiberarOContador)
{
    // The counter needs a row, or there would be nothing for the registration to lock.
    db->exec("insert into contador (dolmex) values (0)");
    // A session does not wait for its own locks, so only a second connection can tell whether the
    // counter is still held.
    const std::unique_ptr<Connection> outraEstacao = db->connect();
    // The second case is the harder one: the insert into atendcli has already succeeded when the
    // one into andamat is refused, so the final count of 0 requires that first insert to be
    // undone.
    for (const char* recusada : {"insert into atendcli", "insert into andamat"}) {
        auto servico = std::make_unique<TravaNaMensagem>(*outraEstacao, "select * from contador");
        // The reference is taken before ownership moves to MessageService. It is valid only while
        // this service is installed, so the texts are copied out before the previous one is put
        // back.
        TravaNaMensagem& vistas = *servico;
        auto anterior = MessageService::install(std::move(servico));
        FaultInjection::add({recusada, "Table is marked as crashed and should be repaired", 1194});
        const bool registrada = RegistrarAtividadeRapida({"Ligar", "Cliente pediu", "BETO"});
        // The fault must be removed before the checks, so that it cannot touch later statements.
        FaultInjection::clear();
        const QStringList textos = vistas.vistas;
        MessageService::install(std::move(anterior));
        EXPECT_FALSE(registrada) << recusada;
        ASSERT_EQ(textos.size(), 1) << recusada;
        EXPECT_TRUE(
            textos.front().contains("não foi possível registrar a atividade [Fast job], nada foi gravado"))
            << textos.front().toStdString();
        EXPECT_FALSE(textos.front().contains("[travado]")) << recusada;
        EXPECT_EQ(count("select count(*) from atendcli") + count("select count(*) from andamat"), 0);
    }
}

} // namespace
