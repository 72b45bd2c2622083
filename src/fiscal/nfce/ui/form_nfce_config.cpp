// The NFC-e form's settings: the settings file written from the pages and read back into them,
// the shared component and the form's receipt set up from the file, the company's row and its
// fiscal settings, the "Salvar" buttons and the company's certificate.
#include "fiscal/nfce/ui/form_nfce.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/agora_servidor.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/dataset.h"
#include "widgets/dialogs/escolher_empresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Collects the settings pages into one record exactly as typed: nothing is trimmed, converted or
// checked here. Numbers such as margins and decimals travel as text and are interpreted only when
// ConfigurarComponentes reads the file back. A setting added to the pages needs its line here and
// its counterpart there, or it is lost at the next reload.
ConfiguracaoFormNFCe TNotaFiscalEletronicaConsumidor::ConfiguracaoDaTela() const
{
    ConfiguracaoFormNFCe c;
    c.PathSalvar = edtPathLogs->text();
    c.ProxyHost = edtProxyHost->text();
    c.ProxyPorta = edtProxyPorta->text();
    c.ProxyUser = edtProxyUser->text();
    c.ProxySenha = edtProxySenha->text();
    c.LarguraPagina = EdtLarguraPagina->text();
    c.MargemDireita = EdtMargemDireita->text();
    c.MargemEsquerda = EdtMargemEsquerda->text();
    c.VersaoSchemas = CbSchemas->currentText();
    c.DescricaoResumida = CkDescResumida->isChecked();
    c.VendaVeiculos = CkVendaVeiculos->isChecked();
    c.GerarPrevia = CkGerarPrevia->isChecked();
    c.InformarDuplicata = CkInforDuplicata->isChecked();
    // The issuer's values are matched by position, not by name. All thirteen are text, so two of
    // them swapped would still compile and land in the wrong place.
    c.Emitente = {edtEmitCNPJ->text(),       edtEmitIE->text(),        edtEmitRazao->text(),
                  edtEmitFantasia->text(),   edtEmitFone->text(),      edtEmitCEP->text(),
                  edtEmitLogradouro->text(), edtEmitNumero->text(),    edtEmitComp->text(),
                  edtEmitBairro->text(),     edtEmitCodCidade->text(), edtEmitCidade->text(),
                  edtEmitUF->text()};
    c.Visualizar = ckVisualizar->isChecked();
    c.ContingenciaAuto = CkContingenciaAuto->isChecked();
    c.CasasQtde = EdtCasasDecimaisQTDE->text();
    c.CasasVenda = EdtCasasDecimaisVLVenda->text();
    c.EnviaNumPedido = CknumPedido->isChecked();
    return c;
}

// The company in EdtEmpresa picks whose settings are written, so that edit must be filled first. A
// failed write is only told to the user: the caller gets no result and carries on.
void TNotaFiscalEletronicaConsumidor::GravarConfiguracao()
{
    if (!GravarConfiguracaoFormNFCe(EdtEmpresa->text(), ConfiguracaoDaTela()))
        Aviso("não foi possível gravar o arquivo de configuração " + ArquivoConfiguracaoNFCe() + " !",
              "Atenção", "OK");
}

// Runs again on showing, loading, saving and after every send, so it must stay repeatable. It
// refills the pages from the company's row and the settings file, which discards edits not yet
// saved. The component is shared, so each run points it at the company now in EdtEmpresa. The
// order matters: the component's values are taken from pages and context filled earlier in the
// same run.
void TNotaFiscalEletronicaConsumidor::ConfigurarComponentes()
{
    TZEDiNFe& componente = ComponenteNFCe();
    const QString empresa = EdtEmpresa->text();

    // 1. The issuer, from the company's row (the edits stay as they were without one).
    ContextoNFCe emitente;
    LerEmitenteNFCe(emitente, empresa);
    if (emitente.IdEmpresa != 0) {
        edtEmitCNPJ->setText(emitente.CnpjEmitente);
        edtEmitIE->setText(emitente.IeEmitente);
        edtEmitRazao->setText(emitente.RazaoSocialEmitente);
        edtEmitFantasia->setText(emitente.FantasiaEmitente);
        edtEmitCidade->setText(emitente.CidadeEmitente);
        edtEmitLogradouro->setText(emitente.EnderecoEmitente);
        edtEmitNumero->setText(emitente.NumeroEmitente);
        edtEmitComp->setText(emitente.ComplementoEmitente);
        edtEmitBairro->setText(emitente.BairroEmitente);
        edtEmitUF->setText(emitente.UfEmitente);
        edtEmitCEP->setText(emitente.CepEmitente);
        edtEmitFone->setText(emitente.TelefoneEmitente);
        // A city code of 0 means none is known and shows as an empty edit, not as "0".
        edtEmitCodCidade->setText(
            emitente.CodigoCidadeEmitente ? QString::number(emitente.CodigoCidadeEmitente) : QString());
    }
    // The company's fiscal row: environment, emission form, print type, contingency.
    LerConfigFiscalNFCe(empresa);
    // Taken after the company's fiscal row is read, because the environment and emission form set
    // further down come from this same context.
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    EdtMotivoContingencia->setText(ctx.MotivoContingencia);
    EdtDataHoraContingencia->setText(ctx.DataHoraContingencia);

    // 2-6. The settings file into the pages, and the receipt's geometry and decimals.
    config_ = LerConfiguracaoFormNFCe(empresa);
    EdtLarguraPagina->setText(config_.LarguraPagina);
    EdtMargemDireita->setText(config_.MargemDireita);
    EdtMargemEsquerda->setText(config_.MargemEsquerda);
    edtProxyHost->setText(config_.ProxyHost);
    edtProxyPorta->setText(config_.ProxyPorta);
    edtProxyUser->setText(config_.ProxyUser);
    edtProxySenha->setText(config_.ProxySenha);
    CkDescResumida->setChecked(config_.DescricaoResumida);
    CkVendaVeiculos->setChecked(config_.VendaVeiculos);
    CkGerarPrevia->setChecked(config_.GerarPrevia);
    CkInforDuplicata->setChecked(config_.InformarDuplicata);
    ckVisualizar->setChecked(config_.Visualizar);
    // Sending consults config_, not this box, so a tick counts only once "Salvar" has written it
    // and this method has read it back. CkDescResumida differs: the send reads that box directly.
    CkContingenciaAuto->setChecked(config_.ContingenciaAuto);
    CknumPedido->setChecked(config_.EnviaNumPedido);
    // The file holds the decimals as text. The numbers worked out here go back to the pages, so
    // the next "Salvar" stores these and not the file's earlier text.
    const int casasQtde = CasasQtdeNFCe(config_.CasasQtde);
    const int casasVenda = CasasVendaNFCe(config_.CasasVenda);
    EdtCasasDecimaisQTDE->setText(QString::number(casasQtde));
    EdtCasasDecimaisVLVenda->setText(QString::number(casasVenda));
    TZEDiNFeDANFCeFortes& recibo = *recibo_;
    AplicarConfiguracaoReciboNFCe(recibo, config_, empresa);

    // The layout is always 4.00, whatever an older file says.
    CbSchemas->setCurrentText("4.00");
    auto& conf = componente.Configuracoes();
    conf.Geral().setModeloDF(nfe::moNFCe);
    conf.Geral().VersaoDF = nfe::ve400;
    conf.Arquivos().setPathSchemas(CaminhoSistema("schemas/ve400"));
    // Only 0 selects production; every other value, 1 or 2 alike, goes to the test environment.
    conf.WebServices().Ambiente = ctx.AmbienteNFCe == 0 ? taProducao : taHomologacao;
    conf.WebServices().Visualizar = ckVisualizar->isChecked();
    // The proxy of the settings file reaches the web services (the password decrypted only here).
    AplicarProxyNFCe(componente, config_);
    // The component may be printing through another receipt; these two options are set only while
    // it uses this form's own.
    if (componente.DANFE() == &recibo) {
        recibo.ImprimeItens = ConfigAtiva("nfceexibiritens");
        recibo.setTipoDANFE(tiNFCe);
    }

    // 9-11. Emission form, CSC and folders (unattended: nfe/autotemp, made when missing).
    edtPathLogs->setText(CaminhoSistema("nfe"));
    // Contingency entered or left during a send reaches the component through this line, which is
    // why btnCriarEnviarClick calls this method again afterwards.
    conf.Geral().FormaEmissao = ctx.FormaEmissao();
    const QString pasta = CaminhoSistema(Orientada() ? "nfe/autotemp/" : "nfe/");
    QDir().mkpath(pasta);
    conf.Arquivos().PathEvento = conf.Arquivos().PathInu = conf.Arquivos().PathNFe = pasta;
    conf.Arquivos().setPathSalvar(pasta);
    conf.WebServices().setUF(edtEmitUF->text().toUpper());

    // 13, 15. The company's certificate and its summary; a certificate near its end is told about
    // unless the form runs unattended.
    const int notas = componente.NotasFiscais.Count();
    CarregarCertificadoEmpresa(empresa, componente);
    // Clears the list only if it was empty before the certificate was loaded, so notes already
    // waiting in the component survive a reconfiguration.
    if (notas == 0)
        componente.NotasFiscais.Clear();
    if (emitente.IdEmpresa != 0 && LerConfigFiscal(emitente.IdEmpresa).temCertificado()) {
        // An error while reading the certificate ends up as text in its label, and the setup goes
        // on to the CSC and the status handler.
        try {
            auto& ssl = componente.SSL();
            const QDateTime vence = ssl.GetCertDataVenc();
            LbDadosCertificado->setText("Razão Social: " + ssl.GetCertRazaoSocial() +
                                        "\r\nSérie Certificado: " + ssl.GetCertNumeroSerie() + "\r\n" +
                                        ssl.GetCertIssuerName() +
                                        "\r\nValidade: " + vence.toString("dd/MM/yy"));
            // Today by the database server's clock, the one every workstation dates by.
            const QDateTime agora = AgoraPeloServidorLido();
            // With today at 10 March, a certificate ending on 15 March warns, since 20 is past 15;
            // one ending on 25 March does not. An expired one warns too, at each run of this
            // method.
            if (!Orientada() && agora.addDays(10) > vence)
                MostrarMensagem(NomeUsuario + ", Verifique o vencimento do certificado selecionado! " +
                                    "O vencimento está para o dia " + vence.toString("dd/MM/yy") + ".",
                                "Atenção", "OK");
        } catch (const std::exception& e) {
            LbDadosCertificado->setText(TextoErroNFCe(e));
        }
    } else {
        LbDadosCertificado->clear();
    }
    conf.Certificados().VerificarValidade = true;

    // 10. CSC of the company's row.
    Dataset emp;
    // The row is found by the company's name. If the query fails or finds no row, the component
    // keeps the CSC and QR code version it already had.
    if (AbrirSql(emp, &QvDbGlobal().Rede,
                 "select NfceToken,NfceCSC,NfceQrcode from empresa where descricao=" +
                     ColocarAspas(empresa)) &&
        !emp.isEmpty()) {
        conf.Geral().setIdCSC(emp.fieldByName("NfceToken").asString());
        conf.Geral().setCSC(emp.fieldByName("NfceCSC").asString());
        // Needs the exact text "Versão 3"; anything else, an empty field included, means version
        // 2.
        conf.Geral().VersaoQRCode =
            emp.fieldByName("NfceQrcode").asString() == "Versão 3" ? nfe::veqr300 : nfe::veqr200;
    }

    // 14. The preview button follows its box.
    btnVisualizarNfe->setVisible(CkGerarPrevia->isChecked());

    // 16. The software house's responsible technician of the state, when it covers model 65.
    AplicarResponsavelTecnico(componente, edtEmitUF->text(), QStringLiteral("65"), true);
    // The shared component now calls into this form, replacing any earlier handler. The handler
    // holds a bare pointer to the form, so it must not fire once the form is destroyed.
    componente.OnStatusChange = [this] { ZEDiNFe1StatusChange(ComponenteNFCe().Status()); };
    avisaStatus_ = true;
}

void TNotaFiscalEletronicaConsumidor::btnSalvarConfigClick()
{
    const TpcnTipoEmissao forma = ComponenteNFCe().Configuracoes().Geral().FormaEmissao;
    // Any other emission form is put back to normal, in the company's row and in the component,
    // and nothing from the pages is saved. The edits stay on screen, and a second click passes
    // this test and saves them.
    if (forma != teNormal && forma != teOffLine) {
        Aviso("as opções para uso disponibilizada pelo sistema é NORMAL ou OFF-Line!", "Atenção", "OK");
        GravarConfigFiscalNFCe(ContextoNFCeGlobal().IdEmpresa, "nfceformaemissao", "0");
        ComponenteNFCe().Configuracoes().Geral().FormaEmissao = teNormal;
        return;
    }
    // The transport page goes back to this machine's row in one statement.
    GravarTransporteNFCe(TransporteDaTela());
    CarregarTransporte();
    // Must come before ConfigurarComponentes, which overwrites the pages from the file: the other
    // way round, the user's edits would be lost before being written.
    GravarConfiguracao();
    ConfigurarComponentes();
}

void TNotaFiscalEletronicaConsumidor::btnCertificadoClick()
{
    setWindowState(windowState() | Qt::WindowMinimized);
    QString empresa;
    EscolherEmpresa(EmpresaLocal, EmpresaLocal, {}, {}, {}, empresa);
    // An empty name means no company was chosen; the certificate step is skipped, but the form is
    // still restored below.
    if (!empresa.isEmpty())
        ConfigurarCertificadoEmpresa(empresa, this);
    // Only the minimised bit is cleared, so a maximised form comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}
