// The NF-e form's filter panel, references page, carrier page, page "Cálculo do Imposto" and the
// registry questions, offscreen over the private server; every message and question answered
// through the scripted service.
#include "nfe_operacoes_fixture.h"

#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_report.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/filtro_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfe/component/danfe_report.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/ui/form_nfe.h"
#include "widgets/dialogs/calendario.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

namespace {

const QString ChaveRef = QStringLiteral("35260111222333000181550010000000421000012343");

class PaginasNfeTest : public NfeOperacoesTest
{
protected:
    void SetUp() override
    {
        NfeOperacoesTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cidade", "transpor"});
        tabelasVazias({"nfeconhecimento"});
        db->exec("delete from cidade");
        db->exec("delete from transpor");
        db->exec(
            "insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308'),('CAMPINAS','3509502')");
        db->exec(
            "update empresa set razaosocial='LOJA LTDA',fantasia='LOJA',cidade='SAO PAULO',endereco='RUA A',"
            "numero='1',bairro='CENTRO',cep='01001-000',telefone='1133334444'");
        db->exec(
            "insert into cliente (id_cliente,fantasia,nome,cgc,cep,endereco,numero,bairro,cidade,uf,email) "
            "values "
            "(7,'JOAO','JOAO DA SILVA','11.222.333/0001-81','13010-000','RUA B','2','CENTRO','CAMPINAS','SP',"
            "'joao@example.com')");
    }
    void TearDown() override
    {
        LimparJanelasRegistradas();
        NfeOperacoesTest::TearDown();
    }
    // The form opened on the sale `numero` (model 55).
    std::unique_ptr<TNotaFiscalEletronica> abrir(const QString& numero = Venda1)
    {
        if (value("select count(*) from venda where numero='" + numero + "'") == "0")
            venda(numero);
        db->exec("update venda set modelo='55' where numero='" + numero + "'");
        auto form = std::make_unique<TNotaFiscalEletronica>();
        EXPECT_TRUE(form->MostrarNotaFiscal(nullptr, "LOJA", numero, "JOAO", "codigo"));
        return form;
    }
    void clicar(QWidget& form, const char* nome)
    {
        auto* b = form.findChild<QPushButton*>(nome);
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    }
    // The form's component pointed at the authority stand-in, as the fixture's own is.
    void apontar(TZEDiNFe& c)
    {
        ConfigurarComponente(c, pasta, &autoridade, nfe::moNFe);
        auto& arquivos = c.Configuracoes().Arquivos();
        arquivos.setPathSchemas(QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"));
        arquivos.setIniServicos(autoridade.TabelaServicos());
        c.Configuracoes().WebServices().Params.clear();
        c.IniServicosCarregado = false;
    }
    void escolherTipo(TNotaFiscalEletronica& form, const QString& tipo)
    {
        form.CbRefTipoConhecimento->setCurrentText(tipo);
        form.CbRefTipoConhecimentoChange();
    }
};

} // namespace

TEST_F(PaginasNfeTest, FiltroDaListaPeloAuxiliarDeEscapeEPeriodoCompleto)
{
    vendaComNFe(Venda1, 77);
    venda("VN-00000002/a0");
    db->exec("update venda set emissao='2026-01-10 10:00:00' where numero='" + Venda1 + "'");
    db->exec("update venda set emissao='2026-03-10 10:00:00' where numero='VN-00000002/a0'");
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,autorizacao,cliente) values "
             "('LOJA','VN-00000002/a0','00000078','NFE','x-nfe','Cancelada','O''BRIEN'),"
             "('LOJA','VN-00000002/a0','00000079','NFC','y-nfe','Autorizado','JOAO')");
    auto form = abrir();
    ASSERT_EQ(form->DbgNFE->rowCount(), 1);

    // No field filled and no period: every NF-e row, never the NFC-e's.
    clicar(*form, "BtFiltro");
    EXPECT_TRUE(form->PnFiltro->isVisibleTo(form.get()));
    form->NotaFiscalEmpresa->clear();
    form->NotaFiscalStatus->clear();
    clicar(*form, "BtFiltrosiga");
    EXPECT_EQ(form->DbgNFE->rowCount(), 2);
    EXPECT_FALSE(form->PnFiltro->isVisibleTo(form.get()));
    EXPECT_EQ(form->BtFiltro->text(), "&Filtro on");

    struct Caso
    {
        const char *status, *numero, *cliente, *inicio, *fim;
        int linhas;
    };
    const Caso casos[] = {
        {"Aut", "", "", "", "", 1},
        {"", "07", "", "", "", 2},
        {"", "", "O'BRIEN", "", "", 1},
        {"", "", "X' OR '1'='1", "", "", 0},
        {"", "", "", "01/03/2026 00:00", "31/03/2026 23:59", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.status) + c.numero + c.cliente + c.inicio);
        form->NotaFiscalStatus->setText(c.status);
        form->NotaFiscalNumero->setText(c.numero);
        form->NotaFiscalCliente->setText(c.cliente);
        form->EmissaoInicio->setText(c.inicio);
        form->EmissaoFim->setText(c.fim);
        form->FiltroSigaClick();
        EXPECT_EQ(form->DbgNFE->rowCount(), c.linhas);
    }
    // Each note number is drawn with its state's picture.
    {
        db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,autorizacao) values "
                 "('LOJA','VN-5','00000091','NFE','a-nfe','Pendente Autorização'),"
                 "('LOJA','VN-6','00000092','NFE','b-nfe','SVCRS'),('LOJA','VN-7','00000093','NFE','c-nfe','"
                 "FSDA'),"
                 "('LOJA','VN-8','00000094','NFE','d-nfe','Inutilizada'),"
                 "('LOJA','VN-9','00000095','NFE','e-nfe','SVCRS Cancelada')");
        const QString inicio = form->EmissaoInicio->text(), fim = form->EmissaoFim->text();
        form->EmissaoInicio->clear();
        form->EmissaoFim->clear();
        form->NotaFiscalNumero->setText("0000009");
        form->FiltroSigaClick();
        ASSERT_EQ(form->DbgNFE->rowCount(), 5);
        // The contingencies are looked for before the cancellation.
        const FiguraNFCe esperadas[] = {FiguraNFCe::Pendente, FiguraNFCe::Contingencia,
                                        FiguraNFCe::Contingencia, FiguraNFCe::Pendente,
                                        FiguraNFCe::Contingencia};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(form->DbgNFE->item(i, 1)->data(Qt::UserRole).toInt(), int(esperadas[i])) << i;
        db->exec("delete from danfe where numero in ('VN-5','VN-6','VN-7','VN-8','VN-9')");
        form->NotaFiscalNumero->clear();
        form->EmissaoInicio->setText(inicio);
        form->EmissaoFim->setText(fim);
        form->FiltroSigaClick();
    }
    // The period's rows read the dates of their own movement, which is marked as electronic.
    ASSERT_EQ(form->DbgNFE->rowCount(), 1);
    EXPECT_EQ(form->DbgNFE->item(0, 3)->text(), value("select date_format(data,'%d/%m/%Y') from venda where "
                                                      "numero='VN-00000002/a0'"));
    EXPECT_EQ(value("select tiponota from venda where numero='VN-00000002/a0'"), "E");

    // Half a period is refused and the list stays as it was.
    form->EmissaoFim->clear();
    form->FiltroSigaClick();
    EXPECT_TRUE(mensagens->saw("quando escolher o período defina o início e fim para prosseguir"));
    EXPECT_EQ(form->DbgNFE->rowCount(), 1);
    // The refresh opens the list again on its last condition.
    db->exec("update danfe set cliente='MARIA' where notafiscal='00000078'");
    form->AtualizarLista();
    ASSERT_EQ(form->DbgNFE->rowCount(), 1);
    EXPECT_EQ(form->DbgNFE->item(0, 2)->text(), "MARIA");
}

// Under the list: the legend of the four state pictures and the current row's key, company and
// environment, following the row chosen; the key is not a column of the grid, the company is once
// a movement is loaded. The filter's period is picked on the calendar its labels open, a day
// standing for the whole day.
TEST_F(PaginasNfeTest, LegendaLinhaAtualEPeriodoPeloCalendario)
{
    {
        TNotaFiscalEletronica semMovimento;
        EXPECT_TRUE(semMovimento.DbgNFE->isColumnHidden(6)) << "the company column before a movement";
    }
    const QString chave = vendaComNFe(Venda1, 77);
    venda("VN-00000002/a0");
    db->exec("update venda set emissao='2026-01-10 10:00:00' where numero='" + Venda1 + "'");
    db->exec("update venda set emissao='2026-03-10 10:00:00' where numero='VN-00000002/a0'");
    db->exec(
        "insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,autorizacao,cliente,ambiente) values "
        "('LOJA','VN-00000002/a0','00000078','NFE','x-nfe','FSDA','JOAO','Produção')");
    auto form = abrir();
    const std::pair<const char*, const char*> legenda[] = {{"BtImagemNfe", "Emitida"},
                                                           {"NfeContingencia", "Contingência"},
                                                           {"NfePendente", "Pendente de Autorização"},
                                                           {"NfeCancelada", "Cancelada"}};
    for (const auto& [nome, texto] : legenda) {
        auto* figura = form->findChild<QLabel*>(nome);
        ASSERT_NE(figura, nullptr) << nome;
        EXPECT_FALSE(figura->pixmap().isNull()) << nome;
        auto* rotulo = form->findChild<QLabel*>(QString(nome) + "Texto");
        ASSERT_NE(rotulo, nullptr) << nome;
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(texto));
    }
    EXPECT_TRUE(form->DbgNFE->isColumnHidden(7));
    EXPECT_FALSE(form->DbgNFE->isColumnHidden(6));
    ASSERT_EQ(form->DbgNFE->rowCount(), 1);
    EXPECT_EQ(form->EdtDanfeLinha->text(), chave + "-nfe");
    EXPECT_EQ(form->EdtEmpresaLinha->text(), "LOJA");
    EXPECT_EQ(form->EdtAmbienteLinha->text(), "Homologação");

    clicar(*form, "BtFiltro");
    form->NotaFiscalEmpresa->clear();
    form->NotaFiscalStatus->clear();
    for (const auto& [rotulo, dia] :
         {std::pair{"LbEmissaoInicio", QDate(2026, 3, 1)}, std::pair{"LbEmissaoFim", QDate(2026, 3, 31)}}) {
        auto* r = form->findChild<QLabel*>(rotulo);
        ASSERT_NE(r, nullptr) << rotulo;
        dialogos.whenOpened<TCalendario>([dia](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(r, Qt::LeftButton);
    }
    // The day alone, no time.
    EXPECT_EQ(form->EmissaoInicio->text().remove(' ').remove(':'), "01/03/2026");
    EXPECT_EQ(form->EmissaoFim->text().remove(' ').remove(':'), "31/03/2026");
    clicar(*form, "BtFiltrosiga");
    ASSERT_EQ(form->DbgNFE->rowCount(), 1) << "the whole of the 31st is in the period";
    EXPECT_EQ(form->EdtDanfeLinha->text(), "x-nfe");
    EXPECT_EQ(form->EdtAmbienteLinha->text(), "Produção");

    // Every row: the bar follows the row chosen.
    form->EmissaoInicio->clear();
    form->EmissaoFim->clear();
    form->FiltroSigaClick();
    ASSERT_EQ(form->DbgNFE->rowCount(), 2);
    form->DbgNFE->setCurrentCell(1, 0);
    EXPECT_EQ(form->EdtDanfeLinha->text(), "x-nfe");
    form->DbgNFE->setCurrentCell(0, 0);
    EXPECT_EQ(form->EdtDanfeLinha->text(), chave + "-nfe");
}

// "Consultar" on the listed note, against the stand-in: an answer with a reason other than
// authorised or cancelled (a note SEFAZ does not hold) is shown and ends the query, the row as it
// was and nothing told as concluded; a reply that never arrives is told and ends it too; the
// authorised answer is written on the row and the query told as concluded.
TEST_F(PaginasNfeTest, ConsultaParaNoMotivoSemResultadoENaFalha)
{
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    vendaComNFe(Venda1, 77);
    const QString chave = danfeNFe("danfe", Venda1);
    auto form = abrir();
    const auto consultar = [&] {
        apontar(form->Emissao().Componente());
        mensagens->shown.clear();
        form->Status->clear();
        clicar(*form, "btnConsultar");
    };

    // An answer of another reason (the note's protocol read as a rejection): the row keeps its
    // state, the reason is told.
    db->exec("update danfe set autorizacao='Pendente Autorização'");
    autoridade.Roteirizar(
        {{"consSitNFe",
          QJsonObject{{"trocar", QJsonArray{QJsonArray{"<cStat>100</cStat>", "<cStat>217</cStat>"},
                                            QJsonArray{"Autorizado o uso da NF-e",
                                                       "Rejeicao: NF-e nao consta na base"}}}}}});
    consultar();
    EXPECT_TRUE(mensagens->saw("Rejeicao: NF-e nao consta na base"));
    EXPECT_EQ(danfeNFe("autorizacao", Venda1), "Pendente Autorização");
    EXPECT_NE(form->Status->text(), "Consulta concluída");

    // The reply lost on the way: told, the row as it was.
    EXPECT_EQ(danfeNFe("danfe", Venda1), chave);
    autoridade.Roteirizar({{"consSitNFe", QJsonObject{{"perder", true}}}});
    consultar();
    autoridade.Roteirizar({});
    EXPECT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(danfeNFe("autorizacao", Venda1), "Pendente Autorização");
    EXPECT_NE(form->Status->text(), "Consulta concluída");

    consultar();
    EXPECT_EQ(danfeNFe("autorizacao", Venda1), "Autorizado");
    EXPECT_EQ(form->Status->text(), "Consulta concluída");
    // The reply as it came, and laid out on "XML Resposta".
    EXPECT_TRUE(form->MemoResp->toPlainText().contains("<cStat>100</cStat>"));
    EXPECT_TRUE(form->WBResposta->toPlainText().contains("retConsSitNFe"));
    EXPECT_NE(form->WBResposta->toPlainText(), form->MemoResp->toPlainText());
}

// The range is voided under the issuer of the note chosen in the list: from the menus' form, with
// no movement loaded and the list filtered on the company's notes, the chosen note's movement is
// loaded first and its company's CNPJ goes to SEFAZ.
TEST_F(PaginasNfeTest, InutilizacaoPeloEmitenteDaNotaEscolhida)
{
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    vendaComNFe(Venda1, 77);
    db->exec("update configfiscal set nfeambiente='1'"); // homologation, as the stand-in serves
    TNotaFiscalEletronica form;
    form.NotaFiscalEmpresa->setText("LOJA");
    form.FiltroSigaClick();
    ASSERT_EQ(form.DbgNFE->rowCount(), 1);
    clicar(form, "btnInutilizar");
    EXPECT_EQ(form.EdtEmpresa->text(), "LOJA");
    EXPECT_EQ(form.edtEmitCNPJ->text(), "11.222.333/0001-81");
    EXPECT_EQ(form.EdInutilizaModelo->text(), "55");
    EXPECT_EQ(form.EdInutilizaSerie->text(), "1");
    apontar(form.Emissao().Componente());
    form.EdInutilizaAno->setText("26");
    form.EdInutilizaInicio->setText("200");
    form.EdInutilizaFim->setText("201");
    form.MeInutilizaMotivo->setPlainText("Numeracao pulada por falha do sistema");
    const size_t antes = autoridade.Requisicoes().size();
    clicar(form, "ImSigaInutilizar");
    ASSERT_GT(autoridade.Requisicoes().size(), antes)
        << (mensagens->shown.empty() ? std::string() : mensagens->shown.back().text.toStdString());
    const QString corpo = autoridade.Requisicoes().back().corpo;
    EXPECT_TRUE(corpo.contains("<CNPJ>11222333000181</CNPJ>")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<nNFIni>200</nNFIni>"));
    EXPECT_FALSE(form.PnInutiliza->isVisibleTo(&form));
}

// The voiding panel opens on its start values and keeps what was typed: a range refused by a check
// (or by SEFAZ) is corrected after the panel was closed and opened again, not typed anew.
TEST_F(PaginasNfeTest, InutilizacaoRecusadaGuardaOsCamposAoReabrir)
{
    vendaComNFe(Venda1, 77);
    TNotaFiscalEletronica form;
    form.NotaFiscalEmpresa->setText("LOJA");
    form.FiltroSigaClick();
    ASSERT_EQ(form.DbgNFE->rowCount(), 1);
    clicar(form, "btnInutilizar");
    EXPECT_EQ(form.EdInutilizaModelo->text(), "55");
    EXPECT_EQ(form.EdInutilizaSerie->text(), "1");
    EXPECT_TRUE(form.EdInutilizaAno->text().isEmpty());
    form.EdInutilizaAno->setText("2026");
    form.EdInutilizaSerie->setText("2");
    form.EdInutilizaInicio->setText("200");
    form.EdInutilizaFim->setText("201");
    form.MeInutilizaMotivo->setPlainText("Numeracao pulada por falha do sistema");
    const size_t antes = autoridade.Requisicoes().size();
    mensagens->shown.clear();
    clicar(form, "ImSigaInutilizar");
    EXPECT_TRUE(mensagens->saw(", o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!"));
    EXPECT_TRUE(form.PnInutiliza->isVisibleTo(&form));
    clicar(form, "InutilizarSaida");
    EXPECT_FALSE(form.PnInutiliza->isVisibleTo(&form));

    clicar(form, "btnInutilizar");
    EXPECT_TRUE(form.PnInutiliza->isVisibleTo(&form));
    EXPECT_EQ(form.EdInutilizaAno->text(), "2026");
    EXPECT_EQ(form.EdInutilizaModelo->text(), "55");
    EXPECT_EQ(form.EdInutilizaSerie->text(), "2");
    EXPECT_EQ(form.EdInutilizaInicio->text(), "200");
    EXPECT_EQ(form.EdInutilizaFim->text(), "201");
    EXPECT_EQ(form.MeInutilizaMotivo->toPlainText(), "Numeracao pulada por falha do sistema");
    EXPECT_EQ(form.Lbcaracteres->text(), "Caracteres digitados: 37, mínimo obrigatório já foi atingindo");
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
}

// A DANFE printed before anything else was done on the form takes the settings' right margin and
// quantity decimals: the component is prepared for the chosen note's company before it prints.
TEST_F(PaginasNfeTest, ImpressaoComAsMargensECasasDaConfiguracao)
{
    QFile::remove(ArquivoConfiguracaoNFCe());
    EmissaoNFe configuracao;
    configuracao.Documento.Empresa = "LOJA";
    LerConfiguracaoNFe(configuracao);
    configuracao.Envio.MargemDireita = "1,5";
    configuracao.Configuracao.CasasQtde = "3";
    ASSERT_TRUE(GravarConfiguracaoNFe(configuracao));
    vendaComNFe(Venda1, 77);
    auto dialogos = std::make_unique<PreviasNfce>();
    PreviasNfce* previas = dialogos.get();
    report::InstallReportDialogs(std::move(dialogos));
    {
        auto form = abrir();
        clicar(*form, "btnImprimir");
        EXPECT_EQ(previas->previas.size(), 1u);
        auto* danfe = form->Emissao().Componente().DANFE();
        ASSERT_NE(danfe, nullptr);
        EXPECT_DOUBLE_EQ(danfe->MargemDireita, 1.5);
        EXPECT_EQ(danfe->CasasDecimais.qCom(), 3);
        form->reject();
    }
    report::InstallReportDialogs(nullptr);
    QFile::remove(ArquivoConfiguracaoNFCe());
}

// The stored XML of a note cancelled at SEFAZ still carries its authorisation: its DANFE reads
// "NF-e CANCELADA" by the row's state, and the next note's DANFE reads as its own state says.
TEST_F(PaginasNfeTest, DanfeDeNotaCanceladaImpressoComoCancelado)
{
    vendaComNFe(Venda1, 77);
    auto dialogos = std::make_unique<PreviasNfce>();
    PreviasNfce* previas = dialogos.get();
    report::InstallReportDialogs(std::move(dialogos));
    const struct
    {
        const char* estado;
        bool cancelada;
    } casos[] = {{"Cancelada", true}, {"Autorizado", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        db->exec(QStringLiteral("update danfe set autorizacao='%1'").arg(c.estado));
        previas->textos.clear();
        auto form = abrir();
        clicar(*form, "btnImprimir");
        ASSERT_EQ(previas->textos.size(), 1);
        EXPECT_EQ(previas->textos[0].contains("NF-e CANCELADA"), c.cancelada);
        EXPECT_FALSE(form->Emissao().Componente().DANFE()->Cancelada);
        form->reject();
    }
    report::InstallReportDialogs(nullptr);
}

TEST_F(PaginasNfeTest, ReferenciasPorMovimentoComRegistroDeExportacao)
{
    auto form = abrir();
    clicar(*form, "BtIncluirReferenciada");
    ASSERT_TRUE(form->PnReferencias->isVisibleTo(form.get()));
    escolherTipo(*form, "NF-e");
    EXPECT_TRUE(form->GrupoChaveReferencia->isVisibleTo(form.get()));
    EXPECT_FALSE(form->GrupoNotaReferencia->isVisibleTo(form.get()));
    // The key looked up among the latest NF-e and brought back by a double click.
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,autorizacao) values "
             "('LOJA','VN-9','00000090','NFE','" +
             ChaveRef +
             "-nfe','Autorizado'),"
             "('LOJA','VN-8','00000089','NFC','x-nfe','Autorizado')");
    clicar(*form, "ImgPesqChave");
    EXPECT_EQ(form->PnTipo->text(), "Referênciadas");
    EXPECT_FALSE(form->PnReferencias->isVisibleTo(form.get()));
    ASSERT_EQ(form->DbgNFE->rowCount(), 1);
    form->DbgNFE->setCurrentCell(0, 0);
    form->DbgNFEDuploClique();
    EXPECT_EQ(form->EdtRefChaveAcesso->text(), ChaveRef);
    EXPECT_TRUE(form->PnReferencias->isVisibleTo(form.get()));
    EXPECT_EQ(form->DbgNFE->rowCount(), 0) << "the list is back on the movement";
    form->CbRefTipoConhecimento->setCurrentText("NF-e");
    form->EdtRefChaveAcesso->setText(ChaveRef + " ");
    form->EdtnRE->setText("123456789012");
    clicar(*form, "SpeedButton3");
    EXPECT_FALSE(form->PnReferencias->isVisibleTo(form.get()));
    ASSERT_EQ(form->DBGrid1->rowCount(), 1);
    EXPECT_EQ(form->DBGrid1->item(0, form->DBGrid1->columnCount() - 1)->text(), "123456789012");
    EXPECT_EQ(value("select concat(tipo,'|',chvacesso,'|',export_nre) from nfeconhecimento"),
              "NF-e|" + ChaveRef + " |123456789012");

    // The same key again for this movement: refused, the panel kept open.
    clicar(*form, "BtIncluirReferenciada");
    form->CbRefTipoConhecimento->setCurrentText("CT-e");
    form->EdtRefChaveAcesso->setText(ChaveRef);
    clicar(*form, "SpeedButton3");
    EXPECT_TRUE(mensagens->saw("Este registro já foi inserido, verifique na lista em tela!"));
    EXPECT_TRUE(form->PnReferencias->isVisibleTo(form.get()));
    EXPECT_EQ(count("select count(*) from nfeconhecimento"), 1);
    clicar(*form, "SpeedButton4");

    // A paper note: model "01", its month typed as the note wants it; "NF-e" afterwards empties it.
    clicar(*form, "BtIncluirReferenciada");
    escolherTipo(*form, "Nota Fiscal");
    EXPECT_EQ(form->Edtref01Modelo->text(), "01");
    escolherTipo(*form, "NF-e");
    EXPECT_TRUE(form->Edtref01Modelo->text().isEmpty());
    escolherTipo(*form, "Nota Fiscal");
    form->Edtref01serie->setText("2");
    form->Edtref01Numero->setText("1234");
    form->Edtref01UF->setText("SP");
    form->Edtref01MesRefEmis->setText("2612");
    form->Edtref01CNPJ->setText("11.222.333/0001-81");
    clicar(*form, "SpeedButton3");
    EXPECT_EQ(count("select count(*) from nfeconhecimento"), 2);

    // The build reads what the page wrote: the key as refNFe, the paper note's AAMM unchanged.
    nfe::TNFe nota;
    ASSERT_TRUE(ReferenciarDocumentosNFCe("LOJA", Venda1, nota));
    ASSERT_EQ(nota.Ide.NFref.Count(), 2);
    EXPECT_EQ(nota.Ide.NFref[0].refNFe, ChaveRef.toStdString());
    EXPECT_EQ(nota.Ide.NFref[1].RefNF.AAMM, "2612");
    EXPECT_EQ(nota.Ide.NFref[1].RefNF.nNF, 1234);

    // Another movement may reference the same key.
    auto outro = abrir("VN-00000002/a0");
    EXPECT_EQ(outro->DBGrid1->rowCount(), 0);
    clicar(*outro, "BtIncluirReferenciada");
    outro->CbRefTipoConhecimento->setCurrentText("NF-e");
    outro->EdtRefChaveAcesso->setText(ChaveRef);
    clicar(*outro, "SpeedButton3");
    EXPECT_EQ(outro->DBGrid1->rowCount(), 1);

    // "Excluir" after the user's yes.
    mensagens->answer("SIM");
    clicar(*outro, "BtExcluirReferenciada");
    EXPECT_EQ(mensagens->last().colour, Amarelo);
    EXPECT_EQ(outro->DBGrid1->rowCount(), 0);
    EXPECT_EQ(count("select count(*) from nfeconhecimento where numero='VN-00000002/a0'"), 0);

    // "Siga" asks, in yellow, whether the note is built on leaving; "NAO" sends nothing.
    const size_t pedidos = autoridade.Requisicoes().size();
    mensagens->answer("NAO");
    clicar(*outro, "BtSigaReferenciada");
    EXPECT_TRUE(mensagens->saw("deseja gerar a nota fiscal ao fechar a tela de configuração?"));
    EXPECT_EQ(mensagens->last().colour, Amarelo);
    EXPECT_EQ(autoridade.Requisicoes().size(), pedidos);
}

// A reference typed wrong is corrected in its grid as a clerk types it: each cell written to its
// row, the export registration (a column the NF-e alone lists) too; the movement's own number is
// never typed over.
TEST_F(PaginasNfeTest, ReferenciaCorrigidaNaGrade)
{
    auto form = abrir();
    clicar(*form, "BtIncluirReferenciada");
    escolherTipo(*form, "Nota Fiscal");
    form->Edtref01Numero->setText("1234");
    form->Edtref01UF->setText("SP");
    clicar(*form, "SpeedButton3");
    QTableWidget* grade = form->DBGrid1;
    ASSERT_EQ(grade->rowCount(), 1);
    int uf = -1, numero = -1, registro = -1;
    for (int c = 0; c < grade->columnCount(); ++c) {
        const QString titulo = grade->horizontalHeaderItem(c)->text();
        if (titulo == "UF")
            uf = c;
        else if (titulo == "Número")
            numero = c;
        else if (titulo == "export_nre")
            registro = c;
    }
    ASSERT_GE(uf, 0);
    ASSERT_GE(numero, 0);
    ASSERT_GE(registro, 0);
    form->show();
    if (auto* abas = form->findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentWidget(form->PgDados1->parentWidget());
    form->PgDados1->setCurrentWidget(form->findChild<QWidget*>(QStringLiteral("NotaReferenciadas")));
    form->activateWindow();
    grade->setFocus();
    const auto digitar = [&](int coluna, const QString& texto) {
        grade->setCurrentCell(0, coluna);
        QTest::keyClick(grade, Qt::Key_F2);
        auto* editor = grade->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits the cell it was typed in on its next turn of the event loop, and its
        // editor goes only then.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    digitar(uf, "BA");
    digitar(registro, "998877665544");
    EXPECT_EQ(value("select concat(uf,'|',export_nre,'|',numeronf) from nfeconhecimento where numero='" +
                    Venda1 + "'"),
              "BA|998877665544|1234");
    // Built again from the table, the grid shows what was written.
    form->MontarListaReferencias();
    EXPECT_EQ(grade->item(0, uf)->text(), "BA");

    EXPECT_FALSE(grade->item(0, numero)->flags() & Qt::ItemIsEditable);
    grade->item(0, numero)->setText("VN-OUTRA");
    EXPECT_EQ(count("select count(*) from nfeconhecimento where numero='" + Venda1 + "'"), 1);
    form->hide();
}

TEST_F(PaginasNfeTest, ReferenciasParamNoLimiteDoSchemaEProdutorIsento)
{
    auto form = abrir();
    QStringList linhas;
    for (int i = 1; i <= MaximoReferenciasNFCe; ++i)
        linhas << "('" + Venda1 + "','LOJA','Nota Fiscal','" + QString::number(i) + "')";
    db->exec("insert into nfeconhecimento (numero,empresa,tipo,numeronf) values " + linhas.join(','));
    clicar(*form, "BtIncluirReferenciada");
    form->CbRefTipoConhecimento->setCurrentText("NF-e");
    form->EdtRefChaveAcesso->setText(ChaveRef);
    clicar(*form, "SpeedButton3");
    EXPECT_TRUE(mensagens->saw("Quantidade máxima de ocorrências de NFref atingido."));
    EXPECT_EQ(count("select count(*) from nfeconhecimento"), MaximoReferenciasNFCe);
    clicar(*form, "SpeedButton4");
    db->exec("delete from nfeconhecimento");

    // A producer note: exempt registration written as "ISENTO", the model from the box.
    form->CbTipoReferencia->setCurrentIndex(1);
    clicar(*form, "BtIncluirReferenciada");
    ASSERT_TRUE(form->PnReferenciasProdutor->isVisibleTo(form.get()));
    EXPECT_EQ(form->ComboRefNFPUF->count(), 27);
    form->ComboRefNFPUF->setCurrentText("MG");
    form->EdtRefNFPSerie->setText("1");
    form->EdtRefNFPnNF->setText("55");
    form->EdtRefNFPAAMM->setText("2601");
    form->EdtRefNFPCNPJ->setText("11144477735");
    form->CheckRefNFPIsento->setChecked(true);
    EXPECT_FALSE(form->EdtRefNFPIE->isEnabled());
    clicar(*form, "SpeedReferenciasProdutorOK");
    EXPECT_EQ(value("select concat(tipo,'|',modelo,'|',uf,'|',inscestadual) from nfeconhecimento"),
              "Produtor|04|MG|ISENTO");
    EXPECT_EQ(form->DBGrid1->rowCount(), 1);

    // A movement with coupon rows opens its list on the coupons view.
    IncluirCupomNFCe("LOJA", Venda1, "2D", "001", "000123");
    auto outra = abrir();
    EXPECT_EQ(outra->CbTipoReferencia->currentText(), "Cupons Fiscais Vinculado");
}

TEST_F(PaginasNfeTest, TransportadoraEscolhidaLimpaEModalidadeDoFrete)
{
    db->exec("insert into transpor (nome,placa,endereco,municipio,uf,uf2,cnpj,inscricaoestadual) values "
             "('RAPIDO','abc1d23','RUA C','CAMPINAS','SP','SP','11.222.333/0001-81','110042490114')");
    auto form = abrir();
    // What the clerk typed in the volumes before choosing the carrier stays, and goes to the row.
    form->DbEspecie->setText("Caixa");
    form->TransMarca->setText("ACME");
    form->TransPesoLiquido->setText("2");
    form->DbgTransportadora->setCurrentText("RAPIDO");
    form->DbgTransportadoraCloseUp();
    EXPECT_EQ(form->Placa->text(), "ABC1D23");
    EXPECT_EQ(form->TransCGC->text(), "11.222.333/0001-81");
    EXPECT_EQ(form->TransMun->text(), "CAMPINAS");
    EXPECT_EQ(form->DbEspecie->text(), "Caixa");
    EXPECT_EQ(form->TransMarca->text(), "ACME");
    EXPECT_EQ(form->TransPesoLiquido->text(), "2");
    form->TransPesoBruto->setText("6");
    form->DbQuantidade->setText("5");
    clicar(*form, "btnSalvarConfig3");
    clicar(*form, "BtLimparDados");
    EXPECT_TRUE(form->Placa->text().isEmpty());
    EXPECT_TRUE(form->TransCGC->text().isEmpty());
    EXPECT_EQ(form->DbQuantidade->text(), "5");
    EXPECT_EQ(form->TransPesoBruto->text(), "6");
    // Weights typed and not saved yet stay through "Limpar" as the page shows them.
    form->TransPesoLiquido->setText("4,5");
    clicar(*form, "BtLimparDados");
    EXPECT_EQ(form->TransPesoLiquido->text(), "4,5");
    EXPECT_EQ(form->TransPesoBruto->text(), "6");
    EXPECT_EQ(form->DbQuantidade->text(), "5");

    // The freight payer chosen goes to the build; the freight text is shown as an amount.
    EXPECT_TRUE(form->rdTipoFrete[0]->isChecked());
    form->rdTipoFrete[1]->setChecked(true);
    form->EdtFreteValor->setText("1500,5");
    emit form->EdtFreteValor->editingFinished();
    EXPECT_EQ(form->EdtFreteValor->text(), "1.500,50");
    form->TransferirEscolhas();
    EXPECT_EQ(form->Emissao().ModalidadeFrete, "1");
}

// A carrier whose registry keeps its plate with blanks around it, small letters and a character SQL
// takes for its own gives the page (and this machine's row) the plate as the note carries it.
TEST_F(PaginasNfeTest, PlacaDaTransportadoraEscolhidaComoANotaALeva)
{
    db->exec("insert into transpor (nome,placa,uf,uf2) values ('LENTO',' xyz%9k88 ','MG','MG')");
    auto form = abrir();
    form->DbgTransportadora->setCurrentText("LENTO");
    form->DbgTransportadoraCloseUp();
    EXPECT_EQ(form->Placa->text(), "XYZ9K88");
    EXPECT_EQ(value("select Placa from dadosnfa0"), "XYZ9K88");
}

// The freight payer chosen in "FRETE POR CONTA" is saved with the carrier page into this machine's
// row (read there by the NFC-e form and the printed note) and is handed to the build by the code
// the note's `modFrete` carries.
TEST_F(PaginasNfeTest, FretePorContaGravadoNaLinhaDaMaquinaEEntregueAMontagem)
{
    struct Caso
    {
        int item;
        const char* codigo;
    };
    const Caso casos[] = {{1, "1"}, {2, "2"}, {3, "9"}, {0, "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto form = abrir();
        form->rdTipoFrete[c.item]->setChecked(true);
        clicar(*form, "btnSalvarConfig3");
        EXPECT_EQ(value("select Frete from dadosnfa0"), c.codigo);
        // "Limpar" empties the carrier and keeps the payer.
        clicar(*form, "BtLimparDados");
        EXPECT_EQ(value("select Frete from dadosnfa0"), c.codigo);
        form->TransferirEscolhas();
        EXPECT_EQ(form->Emissao().ModalidadeFrete, c.codigo);
    }
    // The carrier chosen from the list goes to the row with the payer the page shows.
    db->exec("insert into transpor (nome,placa,uf,uf2) values ('RAPIDO','ABC1D23','SP','SP')");
    auto form = abrir();
    form->rdTipoFrete[2]->setChecked(true);
    form->DbgTransportadora->setCurrentText("RAPIDO");
    form->DbgTransportadoraCloseUp();
    EXPECT_EQ(value("select concat(TransNome,'|',Frete) from dadosnfa0"), "RAPIDO|2");
}

// The volumes' count on the carrier page is typed only when the network option "nfqtdetransporte"
// is on; otherwise it is read-only, the count computed from the items.
TEST_F(PaginasNfeTest, QuantidadeDoTransporteEditavelSoComAOpcao)
{
    tabelas({"cfblob"});
    for (const bool opcao : {false, true}) {
        SCOPED_TRACE(opcao ? "option on" : "option off");
        db->exec("delete from cfblob where nome='nfqtdetransporte'");
        db->exec(QString("insert into cfblob (nome,status) values ('nfqtdetransporte','%1')").arg(opcao ? "T" : "F"));
        auto form = abrir();
        EXPECT_EQ(form->DbQuantidade->isReadOnly(), !opcao);
    }
    db->exec("delete from cfblob where nome='nfqtdetransporte'");
}

TEST_F(PaginasNfeTest, CalculoDoImpostoDaNotaComplementar)
{
    venda(Venda1);
    db->exec("update venda set total=1250.5 where numero='" + Venda1 + "'");
    auto form = abrir();
    // The figures of the header as the load's tax computation left them (zero ones blank).
    const auto figura = [this](const char* coluna) {
        const double v =
            value(QString("select %1 from venda where numero='%2'").arg(coluna, Venda1)).toDouble();
        return v > 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) : QString();
    };
    EXPECT_EQ(form->edtBaseCalcIcms->text(), figura("ValorBCIcms"));
    EXPECT_EQ(form->EdtBaseCalcIcmsSt->text(), figura("ValorBCIcmsST"));
    EXPECT_EQ(form->EdtTotalNota->text(), figura("total"));
    const int aba = form->PgDados1->indexOf(form->TbCalculoImposto);
    EXPECT_FALSE(form->PgDados1->isTabVisible(aba));
    EXPECT_FALSE(form->edtValoricms->isEnabled());

    form->EdtFreteValor->setText("35,00");
    clicar(*form, "ImNotaComplementar");
    EXPECT_TRUE(form->PgDados1->isTabVisible(aba));
    EXPECT_EQ(form->PgDados1->currentIndex(), aba);
    EXPECT_TRUE(form->edtValoricms->isEnabled());
    EXPECT_FALSE(form->btnCriarEnviar->isVisibleTo(form.get()));
    EXPECT_EQ(form->EdtFreteValorComplementar->text(), "35,00");
    form->edtBaseCalcIcms->setText("1.000,00");
    form->edtValoricms->setText("25,50");
    form->TransferirEscolhas();
    EXPECT_DOUBLE_EQ(form->Emissao().Complemento.ValorIcms, 25.5);
    EXPECT_DOUBLE_EQ(form->Emissao().Complemento.BaseIcms, 1000);
    EXPECT_DOUBLE_EQ(form->Emissao().Complemento.Frete, 35);
    clicar(*form, "ImComplementar");
    EXPECT_EQ(form->PnTipo->text(), "Ajuste/Complementar");
    EXPECT_TRUE(form->DanfEnviarComplementar->isEnabled());

    // "Normal" afterwards: the figures disabled and the page hidden again.
    form->RdNotaNormal->setChecked(true);
    EXPECT_FALSE(form->PgDados1->isTabVisible(aba));
    EXPECT_FALSE(form->edtValoricms->isEnabled());
    clicar(*form, "ImComplementar");
    EXPECT_TRUE(mensagens->saw("o modo de emissão está definido para normal"));
}

// "Enviar nota complementar" sets the component up for the company before the send: the note is
// built for the environment the company's settings name (production here), never for the
// component's default.
TEST_F(PaginasNfeTest, NotaComplementarPreparaOComponenteAntesDoEnvio)
{
    db->exec("update configfiscal set nfeambiente='0'");
    EstadoVariaveis().ListaDireitos.removeAll("notaeletronicaemitir");
    auto form = abrir();
    const auto& ws = form->Emissao().Componente().Configuracoes().WebServices();
    ASSERT_EQ(ws.Ambiente, taHomologacao);
    clicar(*form, "DanfEnviarComplementar");
    EXPECT_TRUE(mensagens->saw("você não tem direito a usar essa função"));
    EXPECT_EQ(ws.Ambiente, taProducao);
    EXPECT_EQ(value("select count(*) from danfe"), "0") << "nothing recorded";
}

TEST_F(PaginasNfeTest, ProblemaNoCadastroAbreOCadastroDoDestinatario)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    db->exec("update cliente set bairro=''");
    // Not built in this program: the notice names the registry.
    {
        mensagens->answer("SIM");
        TNotaFiscalEletronica form;
        EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_TRUE(mensagens->saw("foi encontrado problemas no cadastro do destinatário"));
        EXPECT_TRUE(mensagens->saw("Cadastro de clientes"));
        EXPECT_TRUE(mensagens->saw("é necessário fechar a tela da nota e logo após volte a abrir!"));
        EXPECT_EQ(form.result(), int(QDialog::Rejected));
    }
    // Registered: the customer's registry opened on the recipient of the movement's company.
    PedidoDocumento pedido;
    int aberturas = 0;
    RegistrarAbridorDocumento("TCadastroCliente", [&](const PedidoDocumento& p) {
        pedido = p;
        ++aberturas;
    });
    mensagens->answer("SIM");
    {
        TNotaFiscalEletronica form;
        EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    }
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(pedido.cliente, "JOAO");
    EXPECT_EQ(pedido.empresa, "LOJA");
    // Answered no: nothing opens and the form stays, refusing the issue.
    mensagens->answer("NAO");
    TNotaFiscalEletronica form;
    EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(form.MemoNfe->toPlainText().contains("BAIRRO"));
}

TEST_F(PaginasNfeTest, ProblemaNoCadastroDoEmitentePerguntaQuemPodeVerAEmpresa)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    db->exec("update empresa set numero=''");
    struct Caso
    {
        const char* nome;
        bool direito;           // the user may see the company registry ("EmpresaVer")
        bool faltaDestinatario; // the recipient's registry lacks its district too
        QStringList respostas;
        bool pergunta, abre;
    };
    const Caso casos[] = {
        {"answered yes, the company registry opens", true, false, {"SIM"}, true, true},
        {"answered no, the form stays", true, false, {"NAO"}, true, false},
        {"without the right, never asked", false, false, {}, false, false},
        {"the recipient's question first, then the issuer's", true, true, {"NAO", "SIM"}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens->shown.clear();
        mensagens->answers.clear();
        int aberturas = 0;
        RegistrarJanela("TTabelaEmpresa", [&] { ++aberturas; });
        EstadoVariaveis().ListaDireitos = c.direito ? QStringList{"empresaver"} : QStringList{};
        db->exec(QString("update cliente set bairro='") + (c.faltaDestinatario ? "" : "CENTRO") + "'");
        for (const QString& r : c.respostas)
            mensagens->answer(r);
        TNotaFiscalEletronica form;
        form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo");
        EXPECT_TRUE(
            form.MemoNfe->toPlainText().contains("O cadastro do EMITENTE está faltando o NÚMERO verifique!"));
        EXPECT_EQ(
            mensagens->saw("foi encontrado problemas no cadastro do emitente[LOJA], deseja abrir o cadastro"),
            c.pergunta);
        EXPECT_EQ(mensagens->saw("foi encontrado problemas no cadastro do destinatário"),
                  c.faltaDestinatario);
        EXPECT_EQ(aberturas, c.abre ? 1 : 0);
        if (c.abre) {
            EXPECT_EQ(form.result(), int(QDialog::Rejected));
        }
        EXPECT_TRUE(mensagens->answers.empty()) << "every answer was asked for";
        LimparJanelasRegistradas();
    }
}

namespace {

// A line edit emptied and typed into as a clerk does.
void digitar(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
}

} // namespace

// The settings page: opened by "Configurar" with the file's values and the certificate, its
// "Salvar" writing the file and setting the component up from it.
TEST_F(PaginasNfeTest, PaginaDeConfiguracaoMostraGravaEAplicaOArquivo)
{
    QFile::remove(ArquivoConfiguracaoNFCe());
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    auto form = abrir();
    clicar(*form, "BtnConfigurar");
    auto* abas = form->findChild<QTabWidget*>("Page");
    ASSERT_NE(abas, nullptr);
    EXPECT_EQ(abas->currentWidget(), form->TbConfiguracao);
    // A file without the company's section: the defaults.
    EXPECT_EQ(form->edtTentativas->text(), "5");
    EXPECT_EQ(form->edtAguardar->text(), "0");
    EXPECT_EQ(form->EdtMargemDireita->text(), "0");
    EXPECT_EQ(form->EdtMargemEsquerda->text(), "0");
    EXPECT_EQ(form->EdtCasasDecimaisQTDE->text(), "0");
    EXPECT_EQ(form->EdtCasasDecimaisVLVenda->text(), "2");
    EXPECT_EQ(form->CbSchemas->currentText(), "4.00");
    EXPECT_FALSE(form->CkTranspQtdeNaoAuto->isChecked());
    EXPECT_TRUE(form->LbDadosCertificado->text().startsWith("Razão Social: "))
        << form->LbDadosCertificado->text().toStdString();
    EXPECT_TRUE(form->LbDadosCertificado->text().contains("Validade: "));

    digitar(form->edtTentativas, "7");
    digitar(form->edtAguardar, "3");
    digitar(form->edtIntervalo, "zero");
    form->cbxAjustarAut->click();
    digitar(form->EdtMargemDireita, "1,5");
    digitar(form->EdtCasasDecimaisQTDE, "3");
    digitar(form->edtProxyHost, "127.0.0.1");
    form->CkTranspQtdeNaoAuto->click();
    form->CkInforDuplicata->click();
    clicar(*form, "btnSalvarConfig1");

    // Read back into the page; a text that is no number shows the component's value.
    EXPECT_EQ(form->edtTentativas->text(), "7");
    EXPECT_EQ(form->edtIntervalo->text(), "1000");
    EXPECT_EQ(form->EdtCasasDecimaisQTDE->text(), "3");
    const auto& ws = form->Emissao().Componente().Configuracoes().WebServices();
    EXPECT_EQ(ws.AguardarConsultaRet, 3000u);
    EXPECT_EQ(ws.Tentativas(), 7);
    EXPECT_TRUE(ws.AjustaAguardaConsultaRet);
    auto* danfe = form->Emissao().Componente().DANFE();
    ASSERT_NE(danfe, nullptr);
    EXPECT_DOUBLE_EQ(danfe->MargemDireita, 1.5);
    EXPECT_EQ(danfe->CasasDecimais.qCom(), 3);

    EmissaoNFe lida;
    lida.Documento.Empresa = "LOJA";
    LerConfiguracaoNFe(lida);
    EXPECT_EQ(lida.Envio.Tentativas, "7");
    EXPECT_EQ(lida.Envio.Aguardar, "3");
    EXPECT_EQ(lida.Envio.MargemDireita, "1,5");
    EXPECT_TRUE(lida.Envio.AjustarAut);
    EXPECT_TRUE(lida.Envio.NaoPreencherQtdeTransporte);
    EXPECT_TRUE(lida.Configuracao.InformarDuplicata);
    EXPECT_EQ(lida.Configuracao.ProxyHost, "127.0.0.1");
    EXPECT_EQ(lida.Configuracao.CasasQtde, "3");

    // "Não preencher qtde em transporte": the next movement opens without the volumes' quantity.
    form->DbQuantidade->setText("5");
    clicar(*form, "btnSalvarConfig3");
    EXPECT_EQ(form->DbQuantidade->text(), "5");
    clicar(*form, "BtSaidaConfiguracao");
    EXPECT_EQ(abas->currentIndex(), 0);
    auto outro = abrir();
    EXPECT_TRUE(outro->DbQuantidade->text().isEmpty()) << outro->DbQuantidade->text().toStdString();
}

// FS-DA needs its reason and a start within the last 30 days before anything is saved.
TEST_F(PaginasNfeTest, PaginaDeConfiguracaoConfereAContingenciaFsdaAntesDeGravar)
{
    QFile::remove(ArquivoConfiguracaoNFCe());
    db->exec("update configfiscal set nfeformaemissao=4");
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    auto form = abrir();
    clicar(*form, "BtnConfigurar");
    const auto antes = [](qint64 segundos) {
        return QDateTime::currentDateTime().addSecs(-segundos).toString("ddMMyyyyhhmmss");
    };
    digitar(form->edtTentativas, "8");
    digitar(form->EdtMotivoContingencia, "Queda da Sefaz");
    digitar(form->EdtDataHoraContingencia, antes(31 * 86400));
    clicar(*form, "BtnSalvarConfig4");
    EXPECT_TRUE(mensagens->saw("a data de entrada em contingência é superior a 30 dias, verifique!"));
    EmissaoNFe lida;
    lida.Documento.Empresa = "LOJA";
    LerConfiguracaoNFe(lida);
    EXPECT_EQ(lida.Envio.Tentativas, "5") << "nothing saved";

    digitar(form->EdtMotivoContingencia, "");
    digitar(form->EdtDataHoraContingencia, antes(300));
    clicar(*form, "BtnSalvarConfig4");
    EXPECT_TRUE(mensagens->saw("o motivo de entrar em contingência deve ser informado, verifique!"));
    LerConfiguracaoNFe(lida);
    EXPECT_EQ(lida.Envio.Tentativas, "5");

    digitar(form->EdtMotivoContingencia, "Queda da Sefaz");
    digitar(form->EdtDataHoraContingencia, antes(300));
    clicar(*form, "BtnSalvarConfig4");
    LerConfiguracaoNFe(lida);
    EXPECT_EQ(lida.Envio.Tentativas, "8");
}

// An emission form the NF-e no longer has (SCAN) is put back to normal and nothing is saved.
TEST_F(PaginasNfeTest, PaginaDeConfiguracaoRecusaFormaDeEmissaoAntiga)
{
    QFile::remove(ArquivoConfiguracaoNFCe());
    db->exec("update configfiscal set nfeformaemissao=2");
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    auto form = abrir();
    clicar(*form, "BtnConfigurar");
    digitar(form->edtTentativas, "8");
    clicar(*form, "btnSalvarConfig1");
    EXPECT_TRUE(
        mensagens->saw(", as opções para uso disponibilizada pelo sistema é NORMAL, SCAN, DPEC ou FSDA!"));
    EXPECT_EQ(form->Emissao().Documento.Partes.FormaEmissaoNFCe, 0);
    EmissaoNFe lida;
    lida.Documento.Empresa = "LOJA";
    LerConfiguracaoNFe(lida);
    EXPECT_EQ(lida.Envio.Tentativas, "5") << "nothing saved";
}

// The A4 DANFE as the company's NF-e settings choose it: portrait or landscape (the note's tpImp
// with it), the GTIN column where the layout has one, and the logo of the company's registry.
TEST_F(PaginasNfeTest, DanfeNoTipoDaConfiguracaoFiscalComALogoDaEmpresa)
{
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    struct Caso
    {
        const char* tipo;
        bool comLogo;
        TpcnTipoImpressao esperado;
        bool ean;
    };
    for (const Caso c : {Caso{"1", true, tiPaisagem, true}, Caso{"0", false, tiRetrato, false},
                         Caso{"", true, tiRetrato, false}}) {
        SCOPED_TRACE(c.tipo);
        db->exec(QString("update configfiscal set nfetipodanfe='%1'").arg(c.tipo));
        db->exec("update empresa set logomarca=" +
                 (c.comLogo ? "x'" + QString::fromLatin1(png.toHex()) + "'" : QStringLiteral("null")) +
                 " where descricao='LOJA'");
        auto form = abrir();
        form->LerConfiguracao();
        auto* danfe = dynamic_cast<TZEDiNFeDANFeRL*>(form->Emissao().Componente().DANFE());
        ASSERT_NE(danfe, nullptr);
        EXPECT_EQ(danfe->TipoDANFE(), c.esperado);
        EXPECT_EQ(danfe->ExibeEAN(), c.ean);
        EXPECT_EQ(danfe->Logo, c.comLogo ? CaminhoSistema("LogoNFdLOJA.bmp") : QString());
        if (c.comLogo) {
            EXPECT_FALSE(QImage(danfe->Logo).isNull());
        }
        form->Emissao().Componente().NotasFiscais.Clear();
        EXPECT_EQ(form->Emissao().Componente().NotasFiscais.Add().NFe.Ide.tpImp, c.esperado);
        form->Emissao().Componente().NotasFiscais.Clear();
    }
}

// Without its right the page's button stays greyed, and neither a tab nor another screen's call
// opens the page instead.
TEST_F(PaginasNfeTest, PaginaDeConfiguracaoSoComODireito)
{
    EstadoVariaveis().ListaDireitos.removeAll("notaeletronicaconfigurar");
    auto form = abrir();
    auto* abas = form->findChild<QTabWidget*>("Page");
    ASSERT_NE(abas, nullptr);
    EXPECT_FALSE(form->BtnConfigurar->isEnabled());
    clicar(*form, "BtnConfigurar");
    form->BtnConfigurarClick();
    EXPECT_NE(abas->currentWidget(), form->TbConfiguracao);
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(form->TbConfiguracao)));
}

// The page is reached through "Configurar" only, with the file's values in it: a page reached
// any other way would show the design's values, and its "Salvar" would write them over the
// shop's settings. Leaving it puts it away until the button opens it again.
TEST_F(PaginasNfeTest, PaginaDeConfiguracaoSoPeloBotaoComOsValoresDoArquivo)
{
    {
        EmissaoNFe gravada;
        gravada.Documento.Empresa = "LOJA";
        LerConfiguracaoNFe(gravada);
        gravada.Envio.Tentativas = "8";
        gravada.Envio.MargemEsquerda = "3";
        ASSERT_TRUE(GravarConfiguracaoNFe(gravada));
    }
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    auto form = abrir();
    auto* abas = form->findChild<QTabWidget*>("Page");
    ASSERT_NE(abas, nullptr);
    const int pagina = abas->indexOf(form->TbConfiguracao);
    EXPECT_FALSE(abas->isTabVisible(pagina));
    clicar(*form, "BtnConfigurar");
    EXPECT_TRUE(abas->isTabVisible(pagina));
    EXPECT_EQ(abas->currentWidget(), form->TbConfiguracao);
    EXPECT_EQ(form->edtTentativas->text(), "8");
    EXPECT_EQ(form->EdtMargemEsquerda->text(), "3");
    abas->setCurrentIndex(0);
    EXPECT_FALSE(abas->isTabVisible(pagina));
    clicar(*form, "BtnConfigurar");
    EXPECT_EQ(abas->currentWidget(), form->TbConfiguracao);
    clicar(*form, "BtSaidaConfiguracao");
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_FALSE(abas->isTabVisible(pagina));
}

// Showing the form reads the settings after the movement is loaded, opened from the documents or
// by the command line's "VENDA": the page holds the file's values and a certificate near its expiry
// is told, before any button is pressed; the data pages open on the recipient.
TEST_F(PaginasNfeTest, FormMostradoLeAConfiguracaoDepoisDoMovimento)
{
    {
        EmissaoNFe gravada;
        gravada.Documento.Empresa = "LOJA";
        LerConfiguracaoNFe(gravada);
        gravada.Envio.Tentativas = "8";
        ASSERT_TRUE(GravarConfiguracaoNFe(gravada));
    }
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    QStringList linhaDeComando(16);
    linhaDeComando[2] = "LOJA";
    linhaDeComando[3] = Venda1;
    linhaDeComando[5] = "JOAO";
    linhaDeComando[13] = "codigo";
    linhaDeComando[15] = "VENDA";
    const QDate vence = [] {
        EmissaoNFe e;
        e.Documento.Empresa = "LOJA";
        PrepararComponenteNFe(e);
        return e.Componente().SSL().GetCertDataVenc().date();
    }();
    ASSERT_TRUE(vence.isValid());
    for (const bool pelaLinhaDeComando : {false, true}) {
        SCOPED_TRACE(pelaLinhaDeComando ? "linha de comando" : "documentos");
        mensagens->shown.clear();
        TNotaFiscalEletronica form(nullptr, pelaLinhaDeComando ? linhaDeComando : QStringList());
        if (!pelaLinhaDeComando) {
            ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        }
        // A page brought forward before the form shows gives way to the recipient's.
        form.PgDados1->setCurrentIndex(0);
        EXPECT_NE(form.edtTentativas->text(), "8");
        const QDate antes = DataServidor;
        DataServidor = vence.addDays(-9);
        form.show();
        DataServidor = antes;
        EXPECT_EQ(form.EdtNumeroDocumento->text(), Venda1);
        EXPECT_EQ(form.PgDados1->tabText(form.PgDados1->currentIndex()), "Destinatário");
        EXPECT_EQ(form.edtTentativas->text(), "8");
        EXPECT_TRUE(
            mensagens->saw(", Verifique o vencimento do certificado selecionado! O vencimento está para o "
                           "dia " +
                           vence.toString("dd/MM/yy") + "."));
        form.hide();
    }
}

// A certificate that expires within 10 days of the program's date is warned of when the page opens.
TEST_F(PaginasNfeTest, PaginaDeConfiguracaoAvisaDoCertificadoQueVence)
{
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    auto form = abrir();
    clicar(*form, "BtnConfigurar");
    EXPECT_FALSE(mensagens->saw("Verifique o vencimento do certificado selecionado!"));
    const QDate vence = form->Emissao().Componente().SSL().GetCertDataVenc().date();
    const QDate antes = DataServidor;
    DataServidor = vence.addDays(-9);
    clicar(*form, "BtnConfigurar");
    DataServidor = antes;
    EXPECT_TRUE(
        mensagens->saw(", Verifique o vencimento do certificado selecionado! O vencimento está para o dia " +
                       vence.toString("dd/MM/yy") + "."));
}

// The certificate's expiry is told once at each settings read, and by the program's date (the
// server's): a certificate past its expiry by the workstation's clock but not by the program's date
// is not warned of, and the component set up for the page tells nothing of its own.
TEST_F(PaginasNfeTest, VencimentoDoCertificadoAvisadoUmaVezPelaDataDoPrograma)
{
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().expiradoPfx, certs().senha), "");
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    auto form = abrir();
    const auto avisos = [&] {
        return std::count_if(mensagens->shown.begin(), mensagens->shown.end(), [](const auto& m) {
            return m.text.contains("Verifique o vencimento do certificado selecionado!");
        });
    };
    mensagens->shown.clear();
    clicar(*form, "BtnConfigurar");
    EXPECT_EQ(avisos(), 1);
    const QDate vence = form->Emissao().Componente().SSL().GetCertDataVenc().date();
    ASSERT_TRUE(vence.isValid());
    const QDate antes = DataServidor;
    DataServidor = vence.addDays(-30);
    mensagens->shown.clear();
    clicar(*form, "BtnConfigurar");
    DataServidor = antes;
    EXPECT_EQ(avisos(), 0);
}

// The query of a note SEFAZ does not know tells the reason in red and keeps it in the status panel;
// the row stays as it was.
TEST_F(PaginasNfeTest, ConsultaComOutroMotivoFicaNoPainelDeStatus)
{
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    venda(Venda1, "78");
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = AdicionarVenda(nfe, 78);
    nfe.NotasFiscais.Assinar();
    const QString chave = ChaveDoId(QString::fromStdString(n.NFe.infNFe.Id));
    ASSERT_EQ(chave.size(), 44);
    db->exec(
        "insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao,cliente,ambiente) "
        "values ('LOJA','" +
        Venda1 + "','00000078','NFE','" + chave + "-nfe'," + quote(n.XMLAssinadoDaNota()) +
        ",'Pendente Autorização','JOAO','Homologação')");
    nfe.NotasFiscais.Clear();
    db->exec("update configfiscal set nfeambiente='1'"); // homologation, as the stand-in serves
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    ASSERT_EQ(form.DbgNFE->rowCount(), 1);
    form.DbgNFE->selectRow(0);
    apontar(form.Emissao().Componente());
    const size_t antes = autoridade.Requisicoes().size();
    clicar(form, "btnConsultar");
    ASSERT_GT(autoridade.Requisicoes().size(), antes)
        << (mensagens->shown.empty() ? std::string() : mensagens->shown.back().text.toStdString());
    EXPECT_EQ(autoridade.Requisicoes().back().raiz, "consSitNFe");
    ASSERT_FALSE(mensagens->shown.empty());
    const QString motivo = mensagens->last().text.mid(NomeUsuario.size() + 2);
    EXPECT_TRUE(motivo.contains("217") || motivo.contains("consta")) << motivo.toStdString();
    EXPECT_EQ(mensagens->last().colour, Vermelho);
    EXPECT_EQ(form.Status->text(), motivo);
    EXPECT_EQ(value("select autorizacao from danfe where numero='" + Venda1 + "'"), "Pendente Autorização");
}
