#include "support/baixa_fixture.h"

#include "boleto/receivables/boleto_bancario.h"
#include "boleto/receivables/digitos_boleto_bancario.h"
#include "boleto/receivables/janelas_boleto.h"

#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "platform/ui/silent_abort.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class BoletoBancarioTest : public BaixaRetornoTest
{
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TBoletoBancario*>(w))
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefinirGerarBoletoZEDi({});
        RegistrarJanela("TBoletoBancario", nullptr);
        BaixaRetornoTest::TearDown();
    }
    int marcados() { return count("select count(*) from " + db->name() + "tmp.marcaa0"); }
    void marcar() { db->exec("insert into " + db->name() + "tmp.marcaa0 (documento) values ('D1')"); }
    static TBoletoBancario* aberto()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TBoletoBancario*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    static void fechadosOsEventos() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The organizer's payment page opens the form by its window name, without the remittance option.
TEST_F(BoletoBancarioTest, AbreDoRegistroDeJanelasSemALinhaDeLote)
{
    trabalho("D1", "CC1");
    RegistrarJanelasBoleto();
    AbrirJanela("TBoletoBancario", "TBoletoBancario");
    TBoletoBancario* f = aberto();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), " Emitir Boleto e Lote para o banco");
    EXPECT_FALSE(f->CkLote->isVisible());
    EXPECT_EQ(f->DbObservacaoBanco->toPlainText(), "Não receber após o vencimento");
}

TEST_F(BoletoBancarioTest, DuasContasNaSelecaoFechamAJanelaSozinha)
{
    trabalho("D1", "CC1");
    trabalho("D2", "CC2");
    marcar();
    QPointer<TBoletoBancario> f = new TBoletoBancario;
    EXPECT_FALSE(f->mostrar(true));
    EXPECT_TRUE(mensagens->saw("existem mais de uma conta bancária na seleção de boletos"));
    EXPECT_TRUE(f->TimerSaida->isActive());
    QTimer::singleShot(0, [] {}); // the exit timer runs on the program's clock, instant in tests
    while (f && f->TimerSaida->isActive())
        QApplication::processEvents();
    fechadosOsEventos();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(marcados(), 0);
}

// "Gerar Boleto": the free text typed goes into the bank's row and to the boleto routine, which
// shows the notice naming it until the receivables screens install theirs; the selection is
// emptied and the form closes.
TEST_F(BoletoBancarioTest, GerarBoletoSalvaOTextoEChamaARotinaDoContasAReceber)
{
    trabalho("D1", "CC1");
    marcar();
    QPointer<TBoletoBancario> f = new TBoletoBancario;
    ASSERT_TRUE(f->mostrar(true));
    f->DbObservacaoBanco->setPlainText("Pagável em qualquer agência");
    f->CkBoletoLazer->setChecked(true);
    f->SigaBoletoClick();
    EXPECT_TRUE(mensagens->saw("a função [GerarBoletoZEDi] não está disponível nesta versão do sistema"));
    EXPECT_EQ(value("select instrucao from banco where codigo='237'"), "Pagável em qualquer agência");
    fechadosOsEventos();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(marcados(), 0);

    // The routine, once installed, receives the choices and the text.
    QStringList chamadas;
    DefinirGerarBoletoZEDi(
        [&](bool mostrar, bool remessa, bool pdf, const QString& instrucao, const QString& nome) {
            chamadas << QString("%1|%2|%3|%4|%5").arg(mostrar).arg(remessa).arg(pdf).arg(instrucao, nome);
        });
    for (QCheckBox* TBoletoBancario::*opcao : {&TBoletoBancario::CkBoletoLazer, &TBoletoBancario::CkLote}) {
        auto* g = new TBoletoBancario;
        ASSERT_TRUE(g->mostrar(true));
        (g->*opcao)->setChecked(true);
        g->SigaBoletoClick();
    }
    EXPECT_EQ(chamadas,
              (QStringList{"1|0|0|Pagável em qualquer agência|", "0|1|0|Pagável em qualquer agência|"}));
}

// The e-mail window the routine may open offers first the customer of the row the clerk stands
// on (the first one when the grid was never touched), for either option.
TEST_F(BoletoBancarioTest, ConfirmarPoeOClienteDaLinhaAtualNoEmail)
{
    trabalho("D1", "CC1");
    trabalho("D2", "CC1");
    QString clienteNaRotina;
    DefinirGerarBoletoZEDi([&](bool, bool, bool, const QString&, const QString&) {
        clienteNaRotina = SessaoDoPrograma.sessao.ClienteEmFoco;
    });
    struct Caso
    {
        QCheckBox* TBoletoBancario::*opcao;
        int linha; // -1: the grid never touched
        QString cliente;
    };
    for (const Caso& c : {Caso{&TBoletoBancario::CkBoletoLazer, -1, "CLIENTE D1"},
                          Caso{&TBoletoBancario::CkBoletoLazer, 1, "CLIENTE D2"},
                          Caso{&TBoletoBancario::CkLote, 1, "CLIENTE D2"}}) {
        SessaoDoPrograma.sessao.ClienteEmFoco = "OUTRO";
        clienteNaRotina.clear();
        auto* f = new TBoletoBancario;
        ASSERT_TRUE(f->mostrar(true));
        if (c.linha >= 0)
            f->DbgRecPag->setCurrentIndex(f->DbgRecPag->model()->index(c.linha, 0));
        (f->*c.opcao)->setChecked(true);
        f->SigaBoletoClick();
        EXPECT_EQ(clienteNaRotina, c.cliente) << c.linha;
        fechadosOsEventos();
    }
}

TEST_F(BoletoBancarioTest, ConfirmarSemOpcaoPedeUmaEDeixaSigaDesligado)
{
    trabalho("D1", "CC1");
    auto* f = new TBoletoBancario;
    ASSERT_TRUE(f->mostrar(true));
    EXPECT_THROW(f->SigaBoletoClick(), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(" é necessário marcar uma das opções (Gerar Boleto ou Gerar arquivo de Lote) !!!"));
    EXPECT_FALSE(f->SigaBoleto->isEnabled());
    EXPECT_TRUE(f->isVisible());
    // Only one option at a time.
    f->CkBoletoLazer->setChecked(true);
    f->CkLote->setChecked(true);
    EXPECT_FALSE(f->CkBoletoLazer->isChecked());
}

TEST_F(BoletoBancarioTest, LoteComDuasContasERecusadoNaConfirmacao)
{
    trabalho("D1", "CC1");
    auto* f = new TBoletoBancario;
    ASSERT_TRUE(f->mostrar(true));
    trabalho("D2", "CC2");
    f->CkLote->setChecked(true);
    EXPECT_THROW(f->SigaBoletoClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw(
        "Existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->SigaBoleto->isEnabled());
}

// The day's remittance is found under the name the routine writes (prefix, batch number, date):
// a second one on the same day is refused before the routine is called.
TEST_F(BoletoBancarioTest, LoteDoDiaJaGeradoRecusaOutro)
{
    const QString pasta = PastaPrograma() + "/txt";
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString hoje = DataHoje().toString("ddMMyy");
    for (const QString& nome :
         {"CB7" + DataHoje().addDays(-1).toString("ddMMyy") + ".rem", "CBB7" + hoje + ".rem"}) {
        QFile f(pasta + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TBoletoBancario::NomeLoteDoDia("237"), QString());
    {
        QFile f(pasta + "/CB12" + hoje + ".rem");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TBoletoBancario::NomeLoteDoDia("237"), pasta + "/CB12" + hoje + ".rem");
    EXPECT_EQ(TBoletoBancario::NomeLoteDoDia("001"), pasta + "/CBB7" + hoje + ".rem");
    // The name with the suffix a file of another account made it take is the day's file too.
    QFile::remove(pasta + "/CBB7" + hoje + ".rem");
    {
        QFile f(pasta + "/CBB7" + hoje + "_2.rem");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TBoletoBancario::NomeLoteDoDia("001"), pasta + "/CBB7" + hoje + "_2.rem");
    EXPECT_EQ(TBoletoBancario::NomeLoteDoDia("341"), QString());

    // A bank whose names carry no date ("Remessa" + batch): the file written today whose header
    // names the bank, in CNAB 400 (positions 77-79) or CNAB 240 (positions 1-3).
    struct Caso
    {
        const char* arquivo;
        QByteArray cabecalho;
        int diasAtras;
        const char* banco;
        bool doDia;
    };
    const QByteArray cnab400 = QByteArray("01REMESSA01COBRANCA").leftJustified(76, ' ') + "104" +
                               QByteArray().leftJustified(321, ' ');
    const QByteArray cnab240 = QByteArray("748").leftJustified(240, '0');
    const Caso casos[] = {
        {"Remessa3.rem", cnab400, 0, "104", true},    {"Remessa3.rem", cnab400, 0, "748", false},
        {"Remessa3.rem", cnab400, 1, "104", false},   {"Remessa9.rem", cnab240, 0, "748", true},
        {"Remessa9.rem", cnab240, 0, "104", false},   {"Remessa3_2.rem", cnab400, 0, "104", true},
        {"Remessa3_x.rem", cnab400, 0, "104", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " " + c.banco + " " + std::to_string(c.diasAtras));
        const QString caminho = pasta + "/" + c.arquivo;
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.cabecalho + "\r\n");
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(QDateTime(DataHoje().addDays(-c.diasAtras), QTime(12, 0)),
                                      QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(TBoletoBancario::NomeLoteDoDia(c.banco), c.doDia ? caminho : QString());
        QFile::remove(caminho);
    }

    // Bank 077 names its file after the remittance number ("CI400_001_" + 7 digits), no date.
    struct CasoInter
    {
        const char* arquivo;
        int diasAtras;
        const char* banco;
        bool doDia;
    };
    const CasoInter casosInter[] = {
        {"CI400_001_0000004.rem", 0, "077", true},
        {"CI400_001_0000004.rem", 1, "077", false},
        {"CI400_001_0000004.rem", 0, "104", false},
        {"CI400_001_4.rem", 0, "077", false},
    };
    for (const CasoInter& c : casosInter) {
        SCOPED_TRACE(std::string(c.arquivo) + " " + c.banco + " " + std::to_string(c.diasAtras));
        const QString caminho = pasta + "/" + c.arquivo;
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.setFileTime(QDateTime(DataHoje().addDays(-c.diasAtras), QTime(12, 0)),
                                      QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(TBoletoBancario::NomeLoteDoDia(c.banco), c.doDia ? caminho : QString());
        QFile::remove(caminho);
    }

    QStringList chamadas;
    DefinirGerarBoletoZEDi([&](bool, bool remessa, bool, const QString&, const QString&) {
        chamadas << QString::number(remessa);
    });
    trabalho("D1", "CC1");
    auto* f = new TBoletoBancario;
    ASSERT_TRUE(f->mostrar(true));
    f->CkLote->setChecked(true);
    try {
        f->SigaBoletoClick();
    } catch (const SilentAbort&) {
    }
    EXPECT_TRUE(
        mensagens->saw("já foi gerado Lote com a data de hoje [ " + pasta + "/CB12" + hoje + ".rem ]"));
    EXPECT_TRUE(chamadas.isEmpty());
    QDir(pasta).removeRecursively();
}

// A title an earlier remittance of the account sent is left out of the next one, unless the user
// answers that it goes again; a selection with none sent asks nothing.
TEST_F(BoletoBancarioTest, LoteComBoletoJaEnviadoPerguntaSeReenvia)
{
    QDir(PastaPrograma() + "/txt").removeRecursively();
    struct Caso
    {
        QStringList enviados; // nosso números of CC1 in earlier remittances
        const char* resposta; // the user's answer, when asked
        bool pergunta;
        bool reenviar;
    };
    const Caso casos[] = {
        {{}, nullptr, false, false},
        {{"D3"}, nullptr, false, false}, // another title of the account
        {{"000D1"}, "SIM", true, true},  // the bank's zero-padded nosso número
        {{"D2", "D1"}, "NAO", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.enviados.join(",").toStdString() + " " + (c.resposta ? c.resposta : "-"));
        db->exec("delete from remessaboleto");
        db->exec("delete from " + db->name() + "tmp.tempboletoa0");
        for (const QString& n : c.enviados)
            db->exec("insert into remessaboleto (ClienteConta,NossoNumero,NumeroLote,DataHora,Operador) "
                     "values ('CC1','" +
                     n + "',1,now(),'SUPERVISOR')");
        db->exec("insert into remessaboleto (ClienteConta,NossoNumero,NumeroLote,DataHora,Operador) "
                 "values ('CC9','D1',1,now(),'SUPERVISOR')");
        trabalho("D1", "CC1");
        trabalho("D2", "CC1");
        mensagens->shown.clear();
        if (c.resposta)
            mensagens->answer(c.resposta);
        std::vector<bool> vistos;
        DefinirGerarBoletoZEDi([&](bool, bool remessa, bool, const QString&, const QString&) {
            EXPECT_TRUE(remessa);
            vistos.push_back(ReenviarBoletosEnviados());
        });
        auto* f = new TBoletoBancario;
        ASSERT_TRUE(f->mostrar(true));
        f->CkLote->setChecked(true);
        f->SigaBoletoClick();
        fechadosOsEventos();
        EXPECT_EQ(mensagens->saw("deseja enviá-los novamente neste lote"), c.pergunta);
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0], c.reenviar);
        EXPECT_FALSE(ReenviarBoletosEnviados());
        EXPECT_TRUE(mensagens->answers.empty());
    }
}

TEST_F(BoletoBancarioTest, GradeEmVermelhoVencidosVerdeAVencerPretoHoje)
{
    trabalho("A1", "CC1", DataHoje().addDays(-1));
    trabalho("A2", "CC1", DataHoje());
    trabalho("A3", "CC1", DataHoje().addDays(1));
    auto* f = new TBoletoBancario;
    ASSERT_TRUE(f->mostrar(false));
    const QAbstractItemModel* m = f->DbgRecPag->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(m->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(m->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkGreen));
    // Red and green on white; today's row on the grid's own background.
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(m->index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_FALSE(m->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->index(0, 3).data().toString(), "150,50");
    EXPECT_EQ(m->index(0, 1).data().toString(), "01/03/25");
}

// "Valor" shows each row's stored amount as the boleto issued for it carries it: to the cent with
// the halves up, also where the four-place amount ends in a half cent (the bank fields' rounding to
// the even neighbour shows a cent less on half of them).
TEST_F(BoletoBancarioTest, ValorDaGradeEODoBoletoAoCentavo)
{
    struct Caso
    {
        const char* documento;
        const char* coluna;
        const char* valor;
    };
    const Caso casos[] = {{"B1", "10.125", "10,13"}, {"B2", "2.045", "2,05"},
                          {"B3", "0.005", "0,01"},   {"B4", "1234567.885", "1.234.567,89"},
                          {"B5", "0.1255", "0,13"},  {"B6", "99.9949", "99,99"},
                          {"B7", "300.1", "300,10"}, {"B8", "0", "0,00"}};
    for (const Caso& c : casos)
        trabalho(c.documento, "CC1", QDate(2025, 3, 31), c.coluna);
    auto* f = new TBoletoBancario;
    ASSERT_TRUE(f->mostrar(false));
    const QAbstractItemModel* m = f->DbgRecPag->model();
    ASSERT_EQ(m->rowCount(), int(std::size(casos)));
    for (int i = 0; i < m->rowCount(); ++i) {
        const Caso& c = casos[i];
        EXPECT_EQ(m->index(i, 0).data().toString(), QString::fromUtf8(c.documento));
        EXPECT_EQ(m->index(i, 3).data().toString(), QString::fromUtf8(c.valor)) << c.coluna;
    }
}

TEST_F(BoletoBancarioTest, RetornoPelaJanelaNaoMostradaEscreveNoMemoDoChamador)
{
    receber("123", 300.10);
    arquivo(Retorno237({{"123", "06", 30010}}));
    TBoletoBancario f;
    QPlainTextEdit memo;
    f.LerRetornoBaixa("retorno.ret", pasta.path(), false, true, &memo, {}, {}, {}, {}, "CC1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(memo.toPlainText().contains(" Localizado Boleto número:123"));
    EXPECT_FALSE(memo.toPlainText().contains("Totais por ocorrências:"));
    EXPECT_EQ(value("select tipo from recpag where numerodocumento='123'"), "4");
}

TEST(DigitosBoletoBancario, CalculosPorPesos)
{
    struct Caso
    {
        QString a, b, c, d, esperado;
    };
    // 0*0+1*1+2*9+3*7 = 40; 4*3+5*1 = 17; third "1": 9 + its last digit again 1; fourth 0000007:
    // 7 at the seventh position, weight 3 -> 21. Sum 88: digit 2.
    for (const Caso& c : {Caso{"0123", "45", "1", "7", "2"}, Caso{"", "", "", "0", "0"}})
        EXPECT_EQ(CalculoDigitoVerificador(c.a, c.b, c.c, c.d), c.esperado) << c.a.toStdString();
    EXPECT_EQ(CalculoDigitoVerificadorLoteBradescoRural("", "0"), "0");
    // "12-" + "0000005" -> "120000005": 1*0+2*1+5*9 = 47: digit 3.
    EXPECT_EQ(CalculoDigitoVerificadorLoteBradescoRural("12-", "5"), "3");
    EXPECT_EQ(CalculoDigitoVerificadorBradesco("1", "2"), "");
}

} // namespace
