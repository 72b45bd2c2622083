// The NF-e form's settings page: the settings file's NF-e keys shown and saved, the component set
// up from them, the company's certificate with its expiry warning, and the schemas' download.
#include "fiscal/nfe/ui/form_nfe.h"

#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "widgets/dialogs/escolher_empresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton* BotaoConfigNFe(QWidget* pai, QLayout* layout, const char* nome, const QString& texto,
                            const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    layout->addWidget(b);
    return b;
}

QLineEdit* CampoConfigNFe(QWidget* pai, QFormLayout* layout, const char* nome, const QString& rotulo,
                          const QString& dica = {})
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    layout->addRow(rotulo, e);
    return e;
}

QCheckBox* MarcaConfigNFe(QWidget* pai, QLayout* layout, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(c);
    return c;
}

} // namespace

QWidget* TNotaFiscalEletronica::montarConfiguracao()
{
    TbConfiguracao = new QWidget(this);
    TbConfiguracao->setObjectName(QStringLiteral("TbConfiguracao"));
    auto* v = new QVBoxLayout(TbConfiguracao);
    auto* abas = new QTabWidget(TbConfiguracao);
    abas->setObjectName(QStringLiteral("PgConfiguracao"));
    v->addWidget(abas);

    auto* certificado = new QWidget(abas);
    auto* vc = new QVBoxLayout(certificado);
    LbDadosCertificado = new QLabel(certificado);
    LbDadosCertificado->setObjectName(QStringLiteral("LbDadosCertificado"));
    vc->addWidget(LbDadosCertificado);
    btnCertificado = BotaoConfigNFe(certificado, vc, "btnCertificado", "Definir Certificado");
    vc->addStretch();
    abas->addTab(certificado, QStringLiteral("Certificado"));

    auto* servico = new QWidget(abas);
    servico->setObjectName(QStringLiteral("TbWebService"));
    auto* vs = new QVBoxLayout(servico);
    auto* fs = new QFormLayout;
    edtPathLogs = CampoConfigNFe(servico, fs, "edtPathLogs", "Caminho de Gravação Log");
    edtPathLogs->setReadOnly(true);
    vs->addLayout(fs);
    ckVisualizar = MarcaConfigNFe(servico, vs, "ckVisualizar", "Visualizar Mensagem");
    auto* retorno = new QGroupBox(QStringLiteral("Retorno de Envio de NFe"), servico);
    auto* fr = new QFormLayout(retorno);
    edtTentativas = CampoConfigNFe(retorno, fr, "edtTentativas", "Tentativas");
    edtIntervalo = CampoConfigNFe(retorno, fr, "edtIntervalo", "Intervalo");
    edtAguardar = CampoConfigNFe(retorno, fr, "edtAguardar", "Aguardar",
                                 "Aguardar quantos segundos para primeira consulta de retorno de envio");
    cbxAjustarAut = new QCheckBox(QStringLiteral("Ajustar Automaticamente prop. \"Aguardar\""), retorno);
    cbxAjustarAut->setObjectName(QStringLiteral("cbxAjustarAut"));
    fr->addRow(cbxAjustarAut);
    vs->addWidget(retorno);
    btnSalvarConfig1 = BotaoConfigNFe(servico, vs, "btnSalvarConfig1", "Salvar");
    vs->addStretch();
    abas->addTab(servico, QStringLiteral("WebService"));

    auto* proxy = new QWidget(abas);
    auto* vp = new QVBoxLayout(proxy);
    auto* fp = new QFormLayout;
    edtProxyHost = CampoConfigNFe(proxy, fp, "edtProxyHost", "Host");
    edtProxyPorta = CampoConfigNFe(proxy, fp, "edtProxyPorta", "Porta");
    edtProxyUser = CampoConfigNFe(proxy, fp, "edtProxyUser", "Usuário");
    edtProxySenha = CampoConfigNFe(proxy, fp, "edtProxySenha", "Senha");
    edtProxySenha->setEchoMode(QLineEdit::Password);
    vp->addLayout(fp);
    btnSalvarConfig2 = BotaoConfigNFe(proxy, vp, "btnSalvarConfig2", "Salvar");
    vp->addStretch();
    abas->addTab(proxy, QStringLiteral("Proxy"));

    auto* danfe = new QWidget(abas);
    auto* vd = new QVBoxLayout(danfe);
    auto* fd = new QFormLayout;
    EdtCasasDecimaisQTDE = CampoConfigNFe(danfe, fd, "EdtCasasDecimaisQTDE", "Casas decimais da quantidade");
    EdtCasasDecimaisQTDE->setText(QStringLiteral("2"));
    EdtCasasDecimaisVLVenda =
        CampoConfigNFe(danfe, fd, "EdtCasasDecimaisVLVenda", "Casas decimais do valor de venda");
    EdtCasasDecimaisVLVenda->setText(QStringLiteral("2"));
    EdtMargemEsquerda = CampoConfigNFe(danfe, fd, "EdtMargemEsquerda", "Margem esquerda");
    EdtMargemEsquerda->setText(QStringLiteral("7"));
    EdtMargemDireita = CampoConfigNFe(danfe, fd, "EdtMargemDireita", "Margem direita");
    EdtMargemDireita->setText(QStringLiteral("0"));
    CbSchemas = new QComboBox(danfe);
    CbSchemas->setObjectName(QStringLiteral("CbSchemas"));
    CbSchemas->addItem(QStringLiteral("4.00"));
    fd->addRow(QStringLiteral("Versão dos schemas"), CbSchemas);
    EdtMotivoContingencia = CampoConfigNFe(danfe, fd, "EdtMotivoContingencia", "Motivo da contingência");
    EdtMotivoContingencia->setText(QStringLiteral("Problemas técnicos com"));
    EdtDataHoraContingencia = CampoConfigNFe(danfe, fd, "EdtDataHoraContingencia", "Entrada em contingência");
    EdtDataHoraContingencia->setInputMask(QStringLiteral("99/99/9999 99:99:99;_"));
    vd->addLayout(fd);
    BtDownload = BotaoConfigNFe(danfe, vd, "BtDownload", "Download schemas");
    CkDescResumida =
        MarcaConfigNFe(danfe, vd, "CkDescResumida", "Usar descrição detalhada na nota em Inf. Adcional");
    CkVendaVeiculos = MarcaConfigNFe(danfe, vd, "CkVendaVeiculos", "Venda de veículos");
    CkVendaVeiculos->setVisible(false);
    CkInforDuplicata =
        MarcaConfigNFe(danfe, vd, "CkInforDuplicata", "Exibir detalhamento das duplicatas na nfe");
    CknumPedido = MarcaConfigNFe(danfe, vd, "CknumPedido", "Enviar campo objeto na tag xPed");
    CkTranspQtdeNaoAuto =
        MarcaConfigNFe(danfe, vd, "CkTranspQtdeNaoAuto", "Não preencher qtde em transporte");
    BtnSalvarConfig4 = BotaoConfigNFe(danfe, vd, "BtnSalvarConfig4", "Salvar");
    vd->addStretch();
    abas->addTab(danfe, QStringLiteral("Danfe"));

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtSaidaConfiguracao = BotaoConfigNFe(TbConfiguracao, rodape, "BtSaidaConfiguracao", "Sair");
    v->addLayout(rodape);

    for (auto* salvar : {btnSalvarConfig1, btnSalvarConfig2, BtnSalvarConfig4})
        connect(salvar, &QPushButton::clicked, this, [this] { btnSalvarConfigClick(); });
    connect(BtDownload, &QPushButton::clicked, this, [this] { BtDownloadClick(); });
    connect(btnCertificado, &QPushButton::clicked, this, [this] { btnCertificadoClick(); });
    connect(BtSaidaConfiguracao, &QPushButton::clicked, this, [this] { BtnSaidaClick(); });
    return TbConfiguracao;
}

void TNotaFiscalEletronica::BtnConfigurarClick()
{
    LerConfiguracao();
    // The other screens' calls read the settings again too; the page itself, which changes how
    // every NF-e of the shop is sent, opens only with its right.
    if (!TemDireito(QStringLiteral("notaeletronicaconfigurar"), false))
        return;
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page"))) {
        abas->setTabVisible(abas->indexOf(TbConfiguracao), true);
        abas->setCurrentWidget(TbConfiguracao);
    }
}

void TNotaFiscalEletronica::BtnSaidaClick()
{
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentIndex(0);
    DbgNFE->setFocus();
}

void TNotaFiscalEletronica::LerConfiguracao()
{
    EmissaoNFe& e = *emissao_;
    if (e.Documento.Empresa.isEmpty())
        e.Documento.Empresa = EdtEmpresa->text().isEmpty() ? EmpresaLocal : EdtEmpresa->text();
    // Reads the file and the company's fiscal row, and sets the component (retries, proxy,
    // environment, the DANFE's margins and decimals) from them.
    prepararComponente();
    const ConfiguracaoEnvioNFe& envio = e.Envio;
    const ConfiguracaoFormNFCe& c = e.Configuracao;
    EdtMargemDireita->setText(envio.MargemDireita);
    EdtMargemEsquerda->setText(envio.MargemEsquerda);
    CbSchemas->setCurrentText(QStringLiteral("4.00"));
    CkDescResumida->setChecked(c.DescricaoResumida);
    CkVendaVeiculos->setChecked(c.VendaVeiculos);
    CkInforDuplicata->setChecked(c.InformarDuplicata);
    EdtCasasDecimaisQTDE->setText(QString::number(CasasQtdeNFCe(c.CasasQtde)));
    EdtCasasDecimaisVLVenda->setText(QString::number(CasasVendaNFCe(c.CasasVenda)));
    cbxAjustarAut->setChecked(envio.AjustarAut);
    edtAguardar->setText(envio.Aguardar);
    edtTentativas->setText(envio.Tentativas);
    edtIntervalo->setText(envio.Intervalo);
    ckVisualizar->setChecked(c.Visualizar);
    CknumPedido->setChecked(c.EnviaNumPedido);
    CkTranspQtdeNaoAuto->setChecked(envio.NaoPreencherQtdeTransporte);
    edtProxyHost->setText(c.ProxyHost);
    edtProxyPorta->setText(c.ProxyPorta);
    edtProxyUser->setText(c.ProxyUser);
    edtProxySenha->setText(c.ProxySenha);
    edtPathLogs->setText(CaminhoSistema(QStringLiteral("nfe")));
    const ContextoNFCe& p = e.Documento.Partes;
    EdtMotivoContingencia->setText(p.MotivoContingencia.isEmpty() ? QStringLiteral("Problemas técnicos com")
                                                                  : p.MotivoContingencia);
    EdtDataHoraContingencia->setText(p.DataHoraContingencia);

    const DadosCertificadoNFe certificado = LerDadosCertificadoNFe(e);
    LbDadosCertificado->setText(certificado.Texto);
    if (!certificado.Aviso.isEmpty())
        MostrarMensagem(certificado.Aviso, "Atenção", "OK");
    // The pickup and delivery places of the movement, as they are now.
    CarregarLocaisDanfe();
}

void TNotaFiscalEletronica::GravarConfiguracao()
{
    EmissaoNFe& e = *emissao_;
    ConfiguracaoEnvioNFe& envio = e.Envio;
    ConfiguracaoFormNFCe& c = e.Configuracao;
    envio.MargemDireita = EdtMargemDireita->text();
    envio.MargemEsquerda = EdtMargemEsquerda->text();
    envio.AjustarAut = cbxAjustarAut->isChecked();
    envio.Aguardar = edtAguardar->text();
    envio.Tentativas = edtTentativas->text();
    envio.Intervalo = edtIntervalo->text();
    envio.NaoPreencherQtdeTransporte = CkTranspQtdeNaoAuto->isChecked();
    c.PathSalvar = edtPathLogs->text();
    c.ProxyHost = edtProxyHost->text();
    c.ProxyPorta = edtProxyPorta->text();
    c.ProxyUser = edtProxyUser->text();
    c.ProxySenha = edtProxySenha->text();
    c.VersaoSchemas = CbSchemas->currentText();
    c.DescricaoResumida = CkDescResumida->isChecked();
    c.VendaVeiculos = CkVendaVeiculos->isChecked();
    c.InformarDuplicata = CkInforDuplicata->isChecked();
    c.Visualizar = ckVisualizar->isChecked();
    c.CasasQtde = EdtCasasDecimaisQTDE->text().trimmed();
    c.CasasVenda = EdtCasasDecimaisVLVenda->text().trimmed();
    c.EnviaNumPedido = CknumPedido->isChecked();
    if (!GravarConfiguracaoNFe(e))
        MostrarMensagem(NomeUsuario + ", não foi possível gravar o arquivo de configuração " +
                            ArquivoConfiguracaoNFCe() + " !",
                        "Atenção", "OK");
}

void TNotaFiscalEletronica::btnSalvarConfigClick()
{
    EmissaoNFe& e = *emissao_;
    ContextoNFCe& p = e.Documento.Partes;
    p.MotivoContingencia = EdtMotivoContingencia->text();
    // An empty mask reads as its separators only: no digits, no date.
    p.DataHoraContingencia = EdtDataHoraContingencia->text();
    const QString erro = ValidarContingenciaNFe(e);
    if (!erro.isEmpty()) {
        // The emission form put back to normal is told plainly; the FS-DA fields are errors.
        const bool forma = p.FormaEmissaoNFCe == teNormal;
        MostrarMensagem(NomeUsuario + ", " + erro, "Atenção", forma ? "OK" : "ERRO");
        if (erro.contains(QStringLiteral("motivo")))
            EdtMotivoContingencia->setFocus();
        else if (erro.contains(QStringLiteral("data")))
            EdtDataHoraContingencia->setFocus();
        return;
    }
    SalvarTransporteClick();
    GravarConfiguracao();
    LerConfiguracao();
}

void TNotaFiscalEletronica::BtDownloadClick()
{
    if (BaixarSchemas())
        BaixarSchemas()(true);
}

void TNotaFiscalEletronica::btnCertificadoClick()
{
    setWindowState(windowState() | Qt::WindowMinimized);
    QString empresa;
    EscolherEmpresa(EmpresaLocal, EmpresaLocal, {}, {}, {}, empresa);
    if (!empresa.isEmpty())
        ConfigurarCertificadoEmpresa(empresa, this);
    setWindowState(windowState() & ~Qt::WindowMinimized);
}
