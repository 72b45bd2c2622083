#include "finance/ui/cpr_contas_fixture.h"

#include "finance/campos_lancamento.h"
#include "finance/ui/compromisso_deposito.h"
#include "finance/ui/modelos_financeiro.h"

#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// The text of a laid-out report as pdftotext reads it from the PDF the report layer writes.
QString TextoDoPdf(const report::PreparedReport& r)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("relatorio.pdf");
    if (!report::WritePdf(r, arquivo))
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The print panel of the screen: what each kind offers and what each listing prints, read back
// from the PDF of the prepared report.
class CprContasImpressaoTest : public CprContasTest
{
protected:
    void SetUp() override
    {
        CprContasTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"empresa", "configgeral", "banco"});
        pasta.setAutoRemove(true);
        pastaAntes = PastaSistema;
        RelatorioAtual().reset();
        RelatorioFastAtual().reset();
        RegistrarModelosFinanceiro();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w) || qobject_cast<TPreImprime*>(w))
                delete w;
        PastaSistema = pastaAntes;
        CprContasTest::TearDown();
    }
    void imprimir(TCprContas* t, const QString& titulo)
    {
        t->BtPreview->click();
        const auto achados = t->CbTipoListagem->findItems(titulo, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << titulo.toStdString();
        t->CbTipoListagem->setCurrentItem(achados.first());
        t->BtSigaImprimir->click();
    }
    // Prints each listing of the screen's list and looks for its texts in the report's PDF.
    struct CasoListagem
    {
        const char* listagem;
        QStringList trechos;
    };
    void conferirListagens(TCprContas* t, std::initializer_list<CasoListagem> casos)
    {
        for (const CasoListagem& c : casos) {
            RelatorioAtual().reset();
            imprimir(t, QString::fromUtf8(c.listagem));
            ASSERT_TRUE(RelatorioAtual()) << c.listagem;
            const QString texto = TextoDoPdf(*RelatorioAtual());
            for (const QString& trecho : c.trechos)
                EXPECT_TRUE(texto.contains(trecho)) << c.listagem << ": " << trecho.toStdString() << "\n"
                                                    << texto.toStdString();
        }
    }
    // The first cell of the last prepared report that prints exactly this text; null when none does.
    static const report::PreparedItem* celulaDoTexto(const QString& texto)
    {
        if (!RelatorioAtual())
            return nullptr;
        for (const report::PreparedPage& p : RelatorioAtual()->pages)
            for (const report::PreparedItem& i : p.items)
                if (i.text == texto)
                    return &i;
        return nullptr;
    }
    QTemporaryDir pasta;
    QString pastaAntes;
};

TEST_F(CprContasImpressaoTest, PainelOfereceAsListagensDoTipoEAsDaLoja)
{
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Minha Lista','minha.fr3','Financeiro','S')");
    TCprContas* t = abrirEm(QStringLiteral(u"Não Pagar"));
    ASSERT_TRUE(t);
    t->BtPreview->click();
    ASSERT_TRUE(t->PnImprimir->isVisible());
    QStringList itens;
    for (int i = 0; i < t->CbTipoListagem->count(); ++i)
        itens << t->CbTipoListagem->item(i)->text();
    EXPECT_EQ(itens,
              (QStringList{QStringLiteral(u"Listagem Analítica"), QStringLiteral(u"Listagem Sintética"),
                           QStringLiteral(u"Listagem Sintética sem quebrar texto"),
                           QStringLiteral(u"Listagem Sintética com Histórico"), "Total por fornecedor",
                           "Minha Lista"}));
    t->CbTipoListagem->setCurrentRow(4);
    EXPECT_FALSE(t->CkApenasSelecionado->isVisible());
    t->CbTipoListagem->setCurrentRow(1);
    EXPECT_TRUE(t->CkApenasSelecionado->isVisible());
    t->BtSaidaImprimir->click();
    EXPECT_FALSE(t->PnImprimir->isVisible());
}

TEST_F(CprContasImpressaoTest, ArquivoTxtTodosOuSoOsMarcados)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P2"));
    t->DuploClick(-1);
    // The export goes to the txt folder of the installation (a folder of the case's own).
    PastaSistema = pasta.path();
    imprimir(t, "Gerar Arquivo TXT");
    EXPECT_TRUE(mensagens->saw("Arquivo (pagar.txt) Gerado na pasta"));
    QFile f(PastaSistema + "/txt/pagar.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    f.close();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].contains(";P1;")) << linhas[0].toStdString();
    t->BtPreview->click();
    t->CkApenasSelecionado->setChecked(true);
    imprimir(t, "Gerar Arquivo TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList marcadas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(marcadas.size(), 1);
    EXPECT_TRUE(marcadas[0].contains(";P2;"));
}

TEST_F(CprContasImpressaoTest, ListagensEmbutidasMostramOsLancamentos)
{
    db->exec("insert into fornec (fantasia,empresa,fonecomercial) values ('BETA','LOJA','5555-1234')");
    db->exec("update recpag set cliente='BETA' where documento='P2'");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    conferirListagens(
        t, {{"Listagem Sintética",
             {QStringLiteral(u"Listagem Sintética de Contas a Pagar"), "5555-1234", "P1", "150,00"}},
            {"Listagem Sintética com Histórico", {QStringLiteral(u"com Histórico"), "P2", "150,00"}}});
    imprimir(t, QStringLiteral(u"Listagem Analítica"));
    ASSERT_TRUE(PreImprime);
    const QString analitica = TextoDoPdf(*PreImprime->relatorio());
    EXPECT_TRUE(analitica.contains(QStringLiteral(u"Listagem Analítica de Contas a Pagar")))
        << analitica.toStdString();
    EXPECT_TRUE(analitica.contains("BETA"));
}

TEST_F(CprContasImpressaoTest, TotalPorFornecedorEListagemFr3PeloModelo)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    imprimir(t, "Total por fornecedor");
    ASSERT_TRUE(RelatorioFastAtual())
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    const QString texto = TextoDoPdf(*RelatorioFastAtual());
    EXPECT_TRUE(texto.contains("ACME")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("150,00")) << texto.toStdString();

    RelatorioFastAtual().reset();
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    imprimir(t, "Listagem Fr3");
    ASSERT_TRUE(RelatorioFastAtual());
    EXPECT_TRUE(TextoDoPdf(*RelatorioFastAtual()).contains("P2"));
}

// A pass over the whole list shows the gauge while it runs, counting up to the list's rows, and
// hides it when done: the listings that copy the list into their work table, and the custody that
// takes every listed entry when none is marked.
TEST_F(CprContasImpressaoTest, PassagemPelaListaMostraOAndamento)
{
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    const int linhas = t->arq().RecPag.recordCount();
    ASSERT_GE(linhas, 2);
    ASSERT_TRUE(t->PnEvolucao->isHidden());
    struct Passo
    {
        bool mostrado;
        int maximo, valor;
        bool operator==(const Passo&) const = default;
    };
    std::vector<Passo> passos;
    QObject::connect(t->Evolucao, &QProgressBar::valueChanged, t, [&](int valor) {
        if (valor > 0)
            passos.push_back({!t->PnEvolucao->isHidden(), t->Evolucao->maximum(), valor});
    });
    std::vector<Passo> esperados;
    for (int i = 1; i <= linhas; ++i)
        esperados.push_back({true, linhas, i});
    const struct
    {
        const char* caso;
        std::function<void()> rodar;
    } casos[] = {
        {"Listagem Sintética", [&] { imprimir(t, QStringLiteral(u"Listagem Sintética")); }},
        {"Romaneio de Cobrança", [&] { imprimir(t, QStringLiteral(u"Romaneio de Cobrança")); }},
        {"Listagem Sintética (Fr3)",
         [&] {
             dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
             t->CkFr3->setChecked(true);
             imprimir(t, QStringLiteral(u"Listagem Sintética"));
             t->CkFr3->setChecked(false);
         }},
        {"Custódia", [&] { t->BtCustodia->click(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        passos.clear();
        c.rodar();
        std::string visto;
        for (const Passo& p : passos)
            visto += (p.mostrado ? " shown " : " hidden ") + std::to_string(p.valor) + "/" +
                     std::to_string(p.maximo);
        EXPECT_TRUE(passos == esperados) << visto;
        EXPECT_TRUE(t->PnEvolucao->isHidden());
    }
}

// The FastReport version of a listing: the screen steps aside while it is previewed and comes back
// as it was; with "Apenas os selecionados" ticked and nothing marked no row is found and nothing is
// previewed.
TEST_F(CprContasImpressaoTest, ListagemFastReportMinimizaATelaNaPrevia)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->showMaximized();
    bool minimizadaNaPrevia = false;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        minimizadaNaPrevia = t->isMinimized();
        previa.close();
    });
    t->CkFr3->setChecked(true);
    imprimir(t, QStringLiteral(u"Listagem Sintética"));
    ASSERT_TRUE(RelatorioFastAtual())
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    EXPECT_TRUE(TextoDoPdf(*RelatorioFastAtual()).contains("P2"));
    EXPECT_TRUE(minimizadaNaPrevia);
    EXPECT_FALSE(t->isMinimized());
    EXPECT_TRUE(t->isMaximized());

    RelatorioFastAtual().reset();
    t->BtPreview->click();
    t->CkFr3->setChecked(true);
    t->CkApenasSelecionado->setChecked(true);
    imprimir(t, QStringLiteral(u"Listagem Sintética"));
    EXPECT_TRUE(mensagens->saw("Não foi encontrado registro para gerar fatura !!!"));
    EXPECT_FALSE(RelatorioFastAtual());
    EXPECT_FALSE(t->isMinimized());
}

TEST_F(CprContasImpressaoTest, FaturaCompletaEReciboPedemMarcados)
{
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    imprimir(t, "Fatura Completa");
    EXPECT_TRUE(mensagens->saw("selecione primeiro os lançamentos a serem impressos"));
    t->BtRecibo->click();
    EXPECT_TRUE(mensagens->saw("você tem que dar duplo click sobre o Evento que quer emitir Recibo"));
    t->localizar(recno("R1"));
    t->DuploClick(-1);
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    imprimir(t, "Fatura Completa");
    ASSERT_TRUE(RelatorioFastAtual())
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    const QString texto = TextoDoPdf(*RelatorioFastAtual());
    EXPECT_TRUE(texto.contains("R1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("dez reais", Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name like 'tmp%'"),
              0);
}

// The deposit letter of a selection that ends in an order clause still takes the marked entry.
TEST_F(CprContasImpressaoTest, CompromissoDeDepositoIncluiOsMarcados)
{
    db->exec("insert into conta (clienteconta,ativa,ativavendas,nomebanco,agencia,numeroconta) values "
             "('BANCO','S','S','BANCO DO POVO','1234-5','99-1')");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    t->localizar(recno("R2"));
    t->DuploClick(-1);
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    ImprimirCompromissoDeposito("select * from recpag where documento='R1' order by datavencimento");
    ASSERT_TRUE(RelatorioFastAtual())
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    const QString texto = TextoDoPdf(*RelatorioFastAtual());
    EXPECT_TRUE(texto.contains("R1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("BANCO DO POVO")) << texto.toStdString();
    EXPECT_EQ(QvDbGlobal().Tmp.query("select count(*) from marca" + CodigoMaquina).rows[0][0].value_or(""),
              "0");
}

// The letter names the company owed (legal name and CNPJ of the entries' company) and the lines
// of its heading: the company's own with a logo, the general settings' address without one; it
// offers the first five active sales accounts by bank name.
TEST_F(CprContasImpressaoTest, CompromissoDeDepositoComFavorecidoEContas)
{
    db->exec("insert into conta (clienteconta,ativa,ativavendas,nomebanco,agencia,numeroconta) values "
             "('C1','S','S','BANCO ZETA','1','1'),('C2','S','S','BANCO GAMA','2','2'),"
             "('C3','S','S','BANCO ALFA','3','3'),('C4','S','S','BANCO EPSILON','4','4'),"
             "('C5','S','S','BANCO DELTA','5','5'),('C6','S','S','BANCO BETA','6','6'),"
             "('C7','N','S','BANCO AAA INATIVO','7','7'),('C8','S','N','BANCO AAA INTERNO','8','8')");
    db->exec("insert into configgeral (empresa,enderecoempresa1,enderecoempresa2) values "
             "('REDE BOA SAUDE','RUA GERAL 1','CENTRO - CAMPINAS')");
    struct Caso
    {
        const char* nome;
        const char* logo; // the company's logo, or null for none
        QStringList linhas;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"ComLogo", "\x89PNG", {"LOJA BOA SAUDE", "RUA DA LOJA 10", "DEPOSITE ATE O VENCIMENTO"}, {"RUA GERAL 1"}},
        {"SemLogo", nullptr, {"REDE BOA SAUDE", "RUA GERAL 1", "CENTRO - CAMPINAS"}, {"RUA DA LOJA 10"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from empresa");
        db->exec(QString("insert into empresa (descricao,razaosocial,cnpj,empresanomecompleto,vendadados,"
                         "vendamensagem,logomarca) values ('LOJA','FARMACIA BOA SAUDE LTDA',"
                         "'12.345.678/0001-90','LOJA BOA SAUDE','RUA DA LOJA 10','DEPOSITE ATE O VENCIMENTO',") +
                 (c.logo ? QString("'%1'").arg(QString::fromLatin1(c.logo)) : QString("NULL")) + ")");
        RelatorioFastAtual().reset();
        dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
        ImprimirCompromissoDeposito("select * from recpag where documento='R1'");
        ASSERT_TRUE(RelatorioFastAtual())
            << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
        const QString texto = TextoDoPdf(*RelatorioFastAtual());
        for (const QString& l : c.linhas + QStringList{"Favorecido: FARMACIA BOA SAUDE LTDA",
                                                        "CNPJ: 12.345.678/0001-90"})
            EXPECT_TRUE(texto.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(texto.contains(l)) << l.toStdString();
        for (const char* banco : {"BANCO ALFA", "BANCO BETA", "BANCO DELTA", "BANCO EPSILON", "BANCO GAMA"})
            EXPECT_TRUE(texto.contains(banco)) << banco;
        for (const char* banco : {"BANCO ZETA", "INATIVO", "INTERNO"})
            EXPECT_FALSE(texto.contains(banco)) << banco;
    }
}

// Nothing to list: the user is told, in red, for two seconds, nothing is printed, and the marks
// of the workstation are cleared all the same.
TEST_F(CprContasImpressaoTest, CompromissoDeDepositoVazioAvisaELimpaAsMarcas)
{
    NomeUsuario = "ANA";
    QvDbGlobal().Tmp.execute("insert into marca" + CodigoMaquina + " (marca) values ('999999')");
    RelatorioFastAtual().reset();
    ImprimirCompromissoDeposito("select * from recpag where documento='NENHUM'");
    EXPECT_FALSE(RelatorioFastAtual());
    ASSERT_EQ(mensagens->count(), 1);
    const MessageRequest& m = mensagens->last();
    EXPECT_EQ(m.text, "ANA não existem dados para serem impressos !!!");
    EXPECT_EQ(m.title, "Atenção");
    EXPECT_EQ(m.countdownSeconds, 2);
    EXPECT_EQ(QvDbGlobal().Tmp.query("select count(*) from marca" + CodigoMaquina).rows[0][0].value_or(""),
              "0");
}

// The built-in listings carry the business name while several companies are ticked in the
// filter, and the company's own name when the filter ticks that one alone.
TEST_F(CprContasImpressaoTest, ListagensComAEmpresaUnicaDoFiltro)
{
    struct Restaurar
    {
        QString empresa = Settings().text("Empresa");
        ~Restaurar() { Settings().set("Empresa", empresa); }
    } restaurar;
    Settings().set("Empresa", "REDE CENTRAL");
    QvDbGlobal().Tmp.execute("insert into tempempresav" + CodigoMaquina + " values ('FILIAL')");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->CbEmpresa->count(), 2);
    const auto texto = [&](const char* listagem) {
        RelatorioAtual().reset();
        imprimir(t, QString::fromUtf8(listagem));
        const bool analitica = QString::fromUtf8(listagem) == QStringLiteral(u"Listagem Analítica");
        if (analitica ? !PreImprime : !RelatorioAtual())
            return QString();
        return TextoDoPdf(analitica ? *PreImprime->relatorio() : *RelatorioAtual());
    };
    for (const char* listagem : {"Listagem Sintética", "Listagem Analítica"}) {
        SCOPED_TRACE(listagem);
        for (int i = 0; i < t->CbEmpresa->count(); ++i)
            t->CbEmpresa->item(i)->setCheckState(Qt::Checked);
        const QString duas = texto(listagem);
        EXPECT_TRUE(duas.contains("REDE CENTRAL")) << duas.toStdString();
        for (int i = 0; i < t->CbEmpresa->count(); ++i)
            if (t->CbEmpresa->item(i)->text() == "FILIAL")
                t->CbEmpresa->item(i)->setCheckState(Qt::Unchecked);
        const QString uma = texto(listagem);
        EXPECT_TRUE(uma.contains("LOJA")) << uma.toStdString();
        EXPECT_FALSE(uma.contains("REDE CENTRAL")) << uma.toStdString();
    }
}

// The receivables' listings: the issued boletos show each entry's history beside its note number,
// and the collection run sheet counts the days late to the screen's day.
TEST_F(CprContasImpressaoTest, ListagensDeReceberMostramHistoricoEAtraso)
{
    db->exec("update recpag set datavencimento='2024-05-06',historico='MENSAL' where documento='R1'");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    conferirListagens(t, {{"Listagem de Boletos Emitidos", {QStringLiteral(u"Histórico"), "MENSAL", "R1"}},
                          // 6 May to 12 June: 37 days late.
                          {"Romaneio de Cobrança", {"Atraso", "37", "R1"}}});
}

// A party's name wider than its column wraps and grows its row in the synthetic listing; the one
// "sem quebrar texto" keeps every row at its height.
TEST_F(CprContasImpressaoTest, SinteticaQuebraONomeLongoEASemQuebrarNao)
{
    const QString nome = "DISTRIBUIDORA DE MEDICAMENTOS DO NORTE E NORDESTE";
    db->exec("insert into fornec (fantasia,empresa) values (" + ColocarAspas(nome) + ",'LOJA')");
    db->exec("update recpag set cliente=" + ColocarAspas(nome) + " where documento='P2'");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    const struct
    {
        const char* listagem;
        bool cresce;
    } casos[] = {{"Listagem Sintética", true}, {"Listagem Sintética sem quebrar texto", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.listagem);
        RelatorioAtual().reset();
        imprimir(t, QString::fromUtf8(c.listagem));
        ASSERT_TRUE(RelatorioAtual());
        const report::PreparedItem* celula = celulaDoTexto(nome);
        ASSERT_TRUE(celula);
        EXPECT_EQ(celula->rect.height() > 16, c.cresce) << celula->rect.height();
    }
}

// A listing printed from the filter panel runs the filter typed there and leaves the panel open
// for the next one; from the screen's own Preview the panels close as the filter runs.
TEST_F(CprContasImpressaoTest, ImpressaoPeloFiltroAplicaOFiltroEMantemOPainel)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    const struct
    {
        QPushButton* botao;
        bool painelAberto;
    } casos[] = {{t->BtPreviewFiltro, true}, {t->BtPreview, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao->objectName().toStdString());
        t->FiltroOffClick();
        t->DocumentoFilter->setText("P2");
        RelatorioAtual().reset();
        c.botao->click();
        const auto achados =
            t->CbTipoListagem->findItems(QStringLiteral(u"Listagem Sintética"), Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty());
        t->CbTipoListagem->setCurrentItem(achados.first());
        t->BtSigaImprimir->click();
        ASSERT_TRUE(RelatorioAtual());
        const QString texto = TextoDoPdf(*RelatorioAtual());
        EXPECT_TRUE(texto.contains("P2")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("P1")) << texto.toStdString();
        EXPECT_EQ(t->PnFiltro->isVisible(), c.painelAberto);
        EXPECT_FALSE(t->PnImprimir->isVisible());
        t->SaidaObjetos();
    }
}

// The layouts' small print: most values of the synthetic listings and the whole collection run
// sheet in 7 points, the payment date and the reconciliation mark in the listing's own size.
TEST_F(CprContasImpressaoTest, ListagensImprimemOsValoresNoTamanhoDoModelo)
{
    db->exec("update recpag set numerodocumento='CHQ 77',datapagamento='2024-06-11',conciliado='SIM' "
             "where documento in ('R1','R3')");
    const struct
    {
        const char* tipo;
        const char* listagem;
        const char* texto;
        int pontos;
    } casos[] = {
        {"Pagar", "Listagem Sintética", "ACME", 7},
        {"Recebido", "Listagem Sintética", "CHQ 77", 7},
        {"Recebido", "Listagem Sintética", "SIM", 8},
        {"Recebido", "Listagem Sintética com Histórico", "CHQ 77", 7},
        {"Recebido", "Listagem Sintética com Histórico", "MARIA", 8},
        {"Receber", "Romaneio de Cobrança", "MARIA", 7},
    };
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.listagem + " / " + c.texto);
        t->CbTipoConta->setCurrentText(QString::fromLatin1(c.tipo));
        t->CbTipoContaChange();
        RelatorioAtual().reset();
        imprimir(t, QString::fromUtf8(c.listagem));
        ASSERT_TRUE(RelatorioAtual());
        const report::PreparedItem* celula = celulaDoTexto(QString::fromLatin1(c.texto));
        ASSERT_TRUE(celula);
        EXPECT_EQ(celula->font.pointSize(), c.pontos);
    }
}

// The listings list keeps its choice from one opening of the panel to the next in the same kind;
// "Apenas os selecionados" is offered for a built-in listing but not where a shop layout bears the
// title, even an inactive one of another module; Enter in the list runs the listing and Esc leaves
// the print panel alone, an open filter panel staying open.
TEST_F(CprContasImpressaoTest, ListaDasListagensGuardaAEscolhaEAsTeclasDoPainel)
{
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Listagem Sintética com Histórico','hist.fr3','Outro','N')");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    QApplication::setActiveWindow(t);
    const auto escolher = [t](const char* titulo) {
        const auto achados = t->CbTipoListagem->findItems(QString::fromUtf8(titulo), Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << titulo;
        t->CbTipoListagem->setCurrentItem(achados.first());
    };
    t->BtPreview->click();
    escolher("Listagem Sintética");
    EXPECT_TRUE(t->CkApenasSelecionado->isVisible());
    escolher("Listagem Sintética com Histórico");
    EXPECT_FALSE(t->CkApenasSelecionado->isVisible());
    t->BtSaidaImprimir->click();
    t->BtPreview->click();
    ASSERT_TRUE(t->CbTipoListagem->currentItem());
    EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), QStringLiteral(u"Listagem Sintética com Histórico"));
    EXPECT_FALSE(t->CkApenasSelecionado->isVisible());
    t->BtSaidaImprimir->click();

    t->FiltroOffClick();
    ASSERT_TRUE(t->PnFiltro->isVisible());
    t->BtPreviewFiltro->click();
    ASSERT_TRUE(t->PnImprimir->isVisible());
    t->CbTipoListagem->setFocus();
    QTest::keyClick(t->CbTipoListagem, Qt::Key_Escape);
    EXPECT_FALSE(t->PnImprimir->isVisible());
    EXPECT_TRUE(t->PnFiltro->isVisible());
    t->SaidaObjetos();

    t->BtPreview->click();
    escolher("Listagem Sintética");
    RelatorioAtual().reset();
    t->CbTipoListagem->setFocus();
    QTest::keyClick(t->CbTipoListagem, Qt::Key_Return);
    EXPECT_TRUE(RelatorioAtual());
    EXPECT_FALSE(t->PnImprimir->isVisible());
    EXPECT_TRUE(t->DbgRecPag->hasFocus());
}
