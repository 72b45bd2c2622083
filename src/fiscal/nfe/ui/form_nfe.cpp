#include "fiscal/nfe/ui/form_nfe.h"

#include "boleto/receivables/dados_banco_conta.h"
#include "boleto/receivables/janelas_boleto.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/filtro_nfce.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/ui/reimpressao_nfce.h"
#include "fiscal/nfe/component/danfe_report.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/danfe_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/envio_nfe.h"
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"
#include "fiscal/nfe/issuing/operations/cancelamento_nfe.h"
#include "fiscal/nfe/issuing/operations/carta_correcao_nfe.h"
#include "fiscal/nfe/issuing/operations/contingencia_nfe.h"
#include "fiscal/nfe/issuing/operations/documento_nfe.h"
#include "fiscal/nfe/issuing/operations/locais_nfe.h"
#include "fiscal/nfe/issuing/operations/transporte_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

QPushButton* Botao(QWidget* pai, QLayout* layout, const char* nome, const QString& texto,
                   const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    layout->addWidget(b);
    return b;
}

QLineEdit* Campo(QWidget* pai, QFormLayout* layout, const char* nome, const QString& rotulo,
                 bool leitura = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    layout->addRow(rotulo, e);
    return e;
}

QString Ambiente(const EmissaoNFe& e)
{
    return e.TextoAmbiente();
}

// A note cancelled at SEFAZ keeps its authorised XML in the row: its DANFE, printed or mailed, is
// marked cancelled by the row's state for as long as the guard lives, or it would read as a valid
// note.
auto MarcarDanfeCancelada(TZEDiDFeDANFeReport* danfe, bool cancelada)
{
    TZEDiDFeDANFeReport* marcado = cancelada ? danfe : nullptr;
    if (marcado)
        marcado->Cancelada = true;
    return qScopeGuard([marcado] {
        if (marcado)
            marcado->Cancelada = false;
    });
}

} // namespace

TNotaFiscalEletronica::TNotaFiscalEletronica(QWidget* parent, const QStringList& argumentos)
    : QDialog(parent), emissao_(std::make_unique<EmissaoNFe>()), danfe_(std::make_unique<TZEDiNFeDANFeRL>()),
      argumentos_(argumentos)
{
    setObjectName(QStringLiteral("TNotaFiscalEletronica"));
    setWindowTitle(QStringLiteral(" Nota Fiscal Eletrônica"));
    GarantirTransporteNFe();
    emissao_->Componente().setDANFE(danfe_.get());
    montarTela();
    emissao_->Componente().OnStatusChange = [this] { ZEDiNFe1StatusChange(emissao_->Componente().Status()); };
    // The filter fields, the cancellation reason and the bottom bar's edits are painted as they
    // are entered and left; the main buttons and the bottom bar offer the help on the right button.
    QList<QWidget*> pintados{EdMotivoCancelamento, EdtDanfeLinha, EdtEmpresaLinha, EdtAmbienteLinha};
    for (QLineEdit* campo : PnFiltro->findChildren<QLineEdit*>())
        pintados << campo;
    for (QWidget* campo : pintados) {
        campo->setProperty("corEntradaNFe", true);
        campo->installEventFilter(this);
    }
    QList<QWidget*> ajuda{EdtDanfeLinha, EdtEmpresaLinha, EdtAmbienteLinha};
    for (const char* nome : {"BtFiltro", "BtPreviaNfe", "BtSaida", "btnImprimir", "BtIncluirReferenciada",
                             "BtExcluirReferenciada", "BtSigaReferenciada", "BtSaidaConfiguracao"})
        if (auto* botao = findChild<QPushButton*>(QString::fromLatin1(nome)))
            ajuda << botao;
    for (QWidget* controle : ajuda) {
        controle->setProperty("ajudaNFe", true);
        controle->setContextMenuPolicy(Qt::NoContextMenu);
        controle->installEventFilter(this);
    }
    // The settings page changes how every NF-e of the shop is sent: only with its right. Issuing
    // takes its own, from the start (the menus and the command line open the form on its list).
    BtnConfigurar->setEnabled(TemDireito(QStringLiteral("notaeletronicaconfigurar"), false));
    btnCriarEnviar->setEnabled(TemDireito(QStringLiteral("notaeletronicaemitir"), false));
}

TNotaFiscalEletronica::~TNotaFiscalEletronica()
{
    emissao_->Componente().OnStatusChange = nullptr;
    emissao_->Componente().setDANFE(nullptr);
}

void TNotaFiscalEletronica::ZEDiNFe1StatusChange(int status)
{
    if (const std::optional<QString> texto = TextoStatusNFe(status))
        Status->setText(*texto);
    QCoreApplication::processEvents();
}

void TNotaFiscalEletronica::montarTela()
{
    auto* geral = new QVBoxLayout(this);
    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("Page"));
    abas->addTab(montarLista(), QStringLiteral("Notas"));
    abas->addTab(montarPaginas(), QStringLiteral("Dados"));
    MemoResp = new QPlainTextEdit(this);
    MemoResp->setObjectName(QStringLiteral("MemoResp"));
    MemoResp->setReadOnly(true);
    abas->addTab(MemoResp, QStringLiteral("Respostas"));
    WBResposta = new QPlainTextEdit(this);
    WBResposta->setObjectName(QStringLiteral("WBResposta"));
    WBResposta->setReadOnly(true);
    abas->addTab(WBResposta, QStringLiteral("XML Resposta"));
    MemoNfe = new QPlainTextEdit(this);
    MemoNfe->setObjectName(QStringLiteral("MemoNfe"));
    MemoNfe->setReadOnly(true);
    abas->addTab(MemoNfe, QStringLiteral("Mensagens"));
    // The settings page is opened by "Configurar" only (under its right, with the file's values read
    // into it): it is no tab a click reaches, and leaving it puts it away again.
    abas->addTab(montarConfiguracao(), QStringLiteral("Configuração"));
    abas->setTabVisible(abas->indexOf(TbConfiguracao), false);
    connect(abas, &QTabWidget::currentChanged, this, [this, abas](int i) {
        if (i != abas->indexOf(TbConfiguracao))
            abas->setTabVisible(abas->indexOf(TbConfiguracao), false);
    });
    geral->addWidget(abas);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    geral->addWidget(Status);
    montarPaineis();
}

QWidget* TNotaFiscalEletronica::montarLista()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("PnEscolherNota"));
    auto* v = new QVBoxLayout(pagina);
    auto* barra = new QHBoxLayout;
    btnCriarEnviar = Botao(pagina, barra, "btnCriarEnviar", "Gera e envia", "Gera e envia a Nota Fiscal");
    BtPreviaNfe = Botao(pagina, barra, "BtPreviaNfe", "Prévia", "Gerar prévia");
    btnStatusServ =
        Botao(pagina, barra, "btnStatusServ", "Status", "Verifica se o serviço da SEFAZ está ativo");
    btnConsultar = Botao(pagina, barra, "btnConsultar", "Consultar", "Consultar Nota Fiscal");
    btnImprimir = Botao(pagina, barra, "btnImprimir", "Imprimir", "Preview de Impressão");
    ImEmail = Botao(pagina, barra, "ImEmail", "E-mail", "Enviar email com xml");
    DanfExportar =
        Botao(pagina, barra, "DanfExportar", "Exportar", "Gerar XML de todas as notas fiscais selecionadas");
    DanfEnviaContingencia =
        Botao(pagina, barra, "DanfEnviaContingencia", "Contingência", "Enviar contingência");
    ImNotaComplementar = Botao(pagina, barra, "ImNotaComplementar", "Complementar",
                               "define dados pra emissão da nota complementar");
    DanfEnviarComplementar =
        Botao(pagina, barra, "DanfEnviarComplementar", "Enviar complementar", "Enviar nota complementar");
    btnCancNF = Botao(pagina, barra, "btnCancNF", "Cancelar", "Cancelamento de Nota Fiscal");
    btnInutilizar = Botao(pagina, barra, "btnInutilizar", "Inutilizar", "Inutilizar Nota Fiscal Eletrônica");
    ImCartaDeCorrecao = Botao(pagina, barra, "ImCartaDeCorrecao", "Carta de Correção", "Carta de Correção");
    ImExcluir = Botao(pagina, barra, "ImExcluir", "Excluir", "Excluir danfe");
    BtFiltro = Botao(pagina, barra, "BtFiltro", "&Filtro on", "Filtro ativo");
    auto* atualizar = Botao(pagina, barra, "BtAtualizarLista", "Atualizar", "Atualizar a lista");
    BtnConfigurar =
        Botao(pagina, barra, "BtnConfigurar", "Configurar", "Configurar funcionamento geral da NFE");
    BtSaida = Botao(pagina, barra, "BtSaida", "Sair");
    v->addLayout(barra);
    PnTipo = new QLabel(pagina);
    PnTipo->setObjectName(QStringLiteral("PnTipo"));
    v->addWidget(PnTipo);
    DbgNFE = new QTableWidget(0, 8, pagina);
    DbgNFE->setObjectName(QStringLiteral("DbgNFE"));
    DbgNFE->setHorizontalHeaderLabels(
        {"Número", "Nota Fiscal", "Cliente", "Data mov", "Emissão", "Status", "Empresa", "Chave"});
    DbgNFE->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgNFE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Black on white; only the cell that is both selected and current stands out, in yellow.
    DbgNFE->setStyleSheet(QStringLiteral(
        "QTableWidget#DbgNFE { background-color: white; color: black; }"
        "QTableWidget#DbgNFE::item:selected { background-color: white; color: black; }"
        "QTableWidget#DbgNFE::item:selected:focus { background-color: yellow; color: black; }"));
    // The key is shown under the list; the company once a movement is loaded.
    DbgNFE->setColumnHidden(6, true);
    DbgNFE->setColumnHidden(7, true);
    v->addWidget(DbgNFE);
    v->addWidget(montarLegenda());
    connect(DbgNFE, &QTableWidget::currentCellChanged, this, [this] { linhaAtualMudou(); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] { DanfFiltroOffClick(); });
    connect(atualizar, &QPushButton::clicked, this, [this] { AtualizarLista(); });
    connect(BtnConfigurar, &QPushButton::clicked, this, [this] { BtnConfigurarClick(); });
    connect(DbgNFE, &QTableWidget::cellDoubleClicked, this, [this] { DbgNFEDuploClique(); });

    connect(btnCriarEnviar, &QPushButton::clicked, this, [this] { btnCriarEnviarClick(false); });
    connect(BtPreviaNfe, &QPushButton::clicked, this, [this] { btnCriarEnviarClick(true); });
    connect(btnStatusServ, &QPushButton::clicked, this, [this] { btnStatusServClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ImEmail, &QPushButton::clicked, this, [this] { ImEmailClick(); });
    connect(DanfExportar, &QPushButton::clicked, this, [this] { DanfExportarClick(); });
    connect(DanfEnviaContingencia, &QPushButton::clicked, this, [this] { DanfEnviaContingenciaClick(); });
    connect(ImNotaComplementar, &QPushButton::clicked, this, [this] { ImNotaComplementarClick(); });
    connect(DanfEnviarComplementar, &QPushButton::clicked, this, [this] { DanfEnviarComplementarClick(); });
    connect(btnCancNF, &QPushButton::clicked, this, [this] { btnCancNFClick(); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(ImCartaDeCorrecao, &QPushButton::clicked, this, [this] { ImCartaDeCorrecaoClick(); });
    connect(ImExcluir, &QPushButton::clicked, this, [this] { ImExcluirClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] {
        if (MostrarMensagem(NomeUsuario + ", deseja sair da nota fiscal eletrônica ?", "Responda-me", "?") ==
            "SIM")
            reject();
        else
            DbgNFE->setFocus(); // staying: back to the list
    });
    return pagina;
}

QWidget* TNotaFiscalEletronica::montarPaginas()
{
    PgDados1 = new QTabWidget(this);
    PgDados1->setObjectName(QStringLiteral("PgDados1"));

    auto* emitente = new QWidget(PgDados1);
    auto* fe = new QFormLayout(emitente);
    EdtEmpresa = Campo(emitente, fe, "EdtEmpresa", "Empresa");
    EdtNumeroDocumento = Campo(emitente, fe, "EdtNumeroDocumento", "Movimento");
    EdtNumeroNF = Campo(emitente, fe, "EdtNumeroNF", "Nota fiscal");
    EdtCfop = Campo(emitente, fe, "EdtCfop", "CFOP");
    EdtArquivo = Campo(emitente, fe, "EdtArquivo", "Arquivo");
    EdtRecno = Campo(emitente, fe, "EdtRecno", "Registro");
    Edt_cNF = Campo(emitente, fe, "Edt_cNF", "Código numérico");
    EdtMaquina = Campo(emitente, fe, "EdtMaquina", "Máquina");
    EdtDataEmissao = Campo(emitente, fe, "EdtDataEmissao", "Emissão");
    EdtDataSaida = Campo(emitente, fe, "EdtDataSaida", "Data de saída");
    EdtHoraSaida = Campo(emitente, fe, "EdtHoraSaida", "Hora de saída");
    EdtAcrescimoTotal = Campo(emitente, fe, "EdtAcrescimoTotal", "Acréscimo");
    EdtImportacao = Campo(emitente, fe, "EdtImportacao", "Importação");
    edtEmitCNPJ = Campo(emitente, fe, "edtEmitCNPJ", "CNPJ");
    edtEmitRazao = Campo(emitente, fe, "edtEmitRazao", "Razão social");
    edtEmitUF = Campo(emitente, fe, "edtEmitUF", "UF");
    edtEmitCidade = Campo(emitente, fe, "edtEmitCidade", "Cidade");
    edtEmitCEP = Campo(emitente, fe, "edtEmitCEP", "CEP");
    edtEmitCodCidade = Campo(emitente, fe, "edtEmitCodCidade", "Cód. Cidade");
    edtEmitIE = Campo(emitente, fe, "edtEmitIE", "Inscrição estadual");
    edtEmitIM = Campo(emitente, fe, "edtEmitIM", "Inscrição municipal");
    edtEmitFantasia = Campo(emitente, fe, "edtEmitFantasia", "Fantasia");
    edtEmitLogradouro = Campo(emitente, fe, "edtEmitLogradouro", "Endereço");
    edtEmitNumero = Campo(emitente, fe, "edtEmitNumero", "Número");
    edtEmitComp = Campo(emitente, fe, "edtEmitComp", "Complemento");
    edtEmitBairro = Campo(emitente, fe, "edtEmitBairro", "Bairro");
    edtEmitFone = Campo(emitente, fe, "edtEmitFone", "Telefone");
    // The shipping of an export (CFOP 7...), shown only for one: the state and place of shipment,
    // and the state and place the goods leave the country by (the note's `exporta`).
    const std::pair<QLineEdit**, std::pair<const char*, const char*>> exportacao[] = {
        {&ExportarEdtUF, {"ExportarEdtUF", "UF Embarq"}},
        {&ExportarEdtLocalEmbarq, {"ExportarEdtLocalEmbarq", "Local de Embarque"}},
        {&ExportarEdtUFSaida, {"ExportarEdtUFSaida", "UF Saída"}},
        {&ExportarEdtLocalSaida, {"ExportarEdtLocalSaida", "Local de Saída"}},
    };
    for (const auto& [campo, nomes] : exportacao) {
        *campo = Campo(emitente, fe, nomes.first, QString::fromUtf8(nomes.second), false);
        fe->setRowVisible(*campo, false);
    }
    PgDados1->addTab(emitente, QStringLiteral("Emitente"));

    auto* destinatario = new QWidget(PgDados1);
    destinatario->setObjectName(QStringLiteral("TbDestinatario"));
    auto* fd = new QFormLayout(destinatario);
    EdtClienteRazaoSocial = Campo(destinatario, fd, "EdtClienteRazaoSocial", "Razão social");
    EdtClienteFantasia = Campo(destinatario, fd, "EdtClienteFantasia", "Fantasia");
    EdtClienteCnpj = Campo(destinatario, fd, "EdtClienteCnpj", "CNPJ");
    EdtClienteCpf = Campo(destinatario, fd, "EdtClienteCpf", "CPF");
    EdtClienteCidade = Campo(destinatario, fd, "EdtClienteCidade", "Cidade");
    EdtClienteUf = Campo(destinatario, fd, "EdtClienteUf", "UF");
    EdtClienteCep = Campo(destinatario, fd, "EdtClienteCep", "CEP");
    EdtClienteCodigoCidade = Campo(destinatario, fd, "EdtClienteCodigoCidade", "Cód. Cidade");
    EdtClienteEmail = Campo(destinatario, fd, "EdtClienteEmail", "E-mail");
    EdtClienteSuframa = Campo(destinatario, fd, "EdtClienteSuframa", "SUFRAMA");
    EdtClienteInscricao = Campo(destinatario, fd, "EdtClienteInscricao", "Inscrição estadual");
    EdtClienteEndereco = Campo(destinatario, fd, "EdtClienteEndereco", "Endereço");
    EdtClienteNumero = Campo(destinatario, fd, "EdtClienteNumero", "Número");
    EdtClienteBairro = Campo(destinatario, fd, "EdtClienteBairro", "Bairro");
    EdtClienteTelefone = Campo(destinatario, fd, "EdtClienteTelefone", "Telefone");
    EdtClientePais = Campo(destinatario, fd, "EdtClientePais", "País");
    EdtClienteBase = Campo(destinatario, fd, "EdtClienteBase", "Chave");
    fd->setRowVisible(EdtClienteBase, false);
    EdtDestIdDest = Campo(destinatario, fd, "EdtDestIdDest", "Destino da operação");
    CkConsumidorFinal = new QCheckBox(QStringLiteral("Consumidor Final (IndFinal=1)"), destinatario);
    CkConsumidorFinal->setObjectName(QStringLiteral("CkConsumidorFinal"));
    fd->addRow(CkConsumidorFinal);
    CbIndPress = new QComboBox(destinatario);
    CbIndPress->setObjectName(QStringLiteral("CbIndPress"));
    CbIndPress->addItems({"Não se aplica", "Presencial", "Internet", "Teleatendimento", "Outros"});
    fd->addRow(QStringLiteral("Presença do comprador"), CbIndPress);
    PgDados1->addTab(destinatario, QStringLiteral("Destinatário"));

    MemoObservacao = new QPlainTextEdit(PgDados1);
    MemoObservacao->setObjectName(QStringLiteral("MemoObservacao"));
    PgDados1->addTab(MemoObservacao, QStringLiteral("Observações"));

    auto* transporte = montarTransporte();
    PgDados1->addTab(transporte, QStringLiteral("Transportadora"));
    // A note built without the volumes' quantity stops there: the settings are read again and the
    // carrier's page comes forward on the quantity.
    emissao_->SemQuantidadeVolumes = [this, transporte] {
        BtnConfigurarClick();
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
            abas->setCurrentWidget(PgDados1->parentWidget());
        PgDados1->setCurrentWidget(transporte);
        DbQuantidade->setFocus();
    };
    PgDados1->addTab(montarImportacao(), QStringLiteral("Importação"));
    PgDados1->setTabVisible(PgDados1->indexOf(TbImportacao), false);
    PgDados1->addTab(montarCalculoImposto(), QStringLiteral("Cálculo do Imposto"));
    PgDados1->addTab(montarReferencias(), QStringLiteral("Documentos de Referência"));

    // Correction letter.
    auto* carta = new QWidget(PgDados1);
    carta->setObjectName(QStringLiteral("TbCartaDeCorrecao"));
    auto* vc = new QVBoxLayout(carta);
    vc->addWidget(new QLabel(QStringLiteral("Texto livre de 15 a 1000 caracteres."), carta));
    MemoCartaDeCorrecao = new QPlainTextEdit(carta);
    MemoCartaDeCorrecao->setObjectName(QStringLiteral("MemoCartaDeCorrecao"));
    vc->addWidget(MemoCartaDeCorrecao);
    LabelCartaDeCorrecao = new QLabel(QStringLiteral("Preenchido: 0 caracteres."), carta);
    LabelCartaDeCorrecao->setObjectName(QStringLiteral("LabelCartaDeCorrecao"));
    vc->addWidget(LabelCartaDeCorrecao);
    connect(MemoCartaDeCorrecao, &QPlainTextEdit::textChanged, this, [this] {
        LabelCartaDeCorrecao->setText(ContadorCartaCorrecao(MemoCartaDeCorrecao->toPlainText()));
    });
    vc->addWidget(new QLabel(QStringLiteral("Correções Enviadas"), carta));
    DbgDanfeCC = new QTableWidget(0, 3, carta);
    DbgDanfeCC->setObjectName(QStringLiteral("DbgDanfeCC"));
    DbgDanfeCC->setHorizontalHeaderLabels({"Evento", "Correção", "Resultado"});
    DbgDanfeCC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cell both selected and current stands out in yellow, black on it.
    DbgDanfeCC->setStyleSheet(QStringLiteral(
        "QTableWidget#DbgDanfeCC::item:selected { background-color: transparent; color: black; }"
        "QTableWidget#DbgDanfeCC::item:selected:focus { background-color: yellow; color: black; }"));
    vc->addWidget(DbgDanfeCC);
    PgDados1->addTab(carta, QStringLiteral("Carta de correção"));
    connect(PgDados1, &QTabWidget::currentChanged, this, [this] { PgDados1Change(); });

    // Authorised XML readers.
    auto* leitores = new QWidget(PgDados1);
    leitores->setObjectName(QStringLiteral("TbCpfCnpjAutXML"));
    auto* vl = new QVBoxLayout(leitores);
    EdtCnpjCpfAutXML = new QLineEdit(leitores);
    EdtCnpjCpfAutXML->setObjectName(QStringLiteral("EdtCnpjCpfAutXML"));
    vl->addWidget(EdtCnpjCpfAutXML);
    auto* bl = new QHBoxLayout;
    auto* incluir = Botao(leitores, bl, "BtnIncluirAutXml", "Incluir");
    auto* excluir = Botao(leitores, bl, "BtnExcluirAutXml", "Excluir");
    vl->addLayout(bl);
    LboxCpjCnpjAutXml = new QListWidget(leitores);
    LboxCpjCnpjAutXml->setObjectName(QStringLiteral("LboxCpjCnpjAutXml"));
    vl->addWidget(LboxCpjCnpjAutXml);
    connect(incluir, &QPushButton::clicked, this, [this] { BtnIncluirAutXmlClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { BtnExcluirAutXmlClick(); });
    PgDados1->addTab(leitores, QStringLiteral("Autorizar Download XML"));
    // A note built without a reader stops there: the settings are read again and the list comes
    // forward with the field to type one in.
    emissao_->Montagem.SemLeitoresXml = [this, leitores] {
        BtnConfigurarClick();
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
            abas->setCurrentWidget(PgDados1->parentWidget());
        PgDados1->setCurrentWidget(leitores);
        EdtCnpjCpfAutXML->setFocus();
    };

    // Pickup and delivery places.
    const char* nomes[2][5] = {{"EdtLocalRetiradaId", "EdtLocalRetiradaNome", "EdtLocalRetiradaCnpjCpf",
                                "EdtLocalRetiradaInscEstadual", "EdtLocalRetiradaCep"},
                               {"EdtLocalEntregaId", "EdtLocalEntregaNome", "EdtLocalEntregaCnpjCpf",
                                "EdtLocalEntregaInscEstadual", "EdtLocalEntregaCep"}};
    const char* botoes[2][3] = {
        {"BtnLocalRetiradaLocalizar", "BtnLocalRetiradaAtualizar", "BtnLocalRetiradaLimpar"},
        {"BtnLocalEntregaLocalizar", "BtnLocalEntregaAtualizar", "BtnLocalEntregaLimpar"}};
    for (int i = 0; i < 2; ++i) {
        auto* pagina = new QWidget(PgDados1);
        auto* f = new QFormLayout(pagina);
        EdtLocalId[i] = Campo(pagina, f, nomes[i][0], "Código", false);
        EdtLocalNome[i] = Campo(pagina, f, nomes[i][1], "Nome");
        EdtLocalCnpjCpf[i] = Campo(pagina, f, nomes[i][2], "CNPJ/CPF");
        EdtLocalInscEstadual[i] = Campo(pagina, f, nomes[i][3], "Inscrição estadual");
        EdtLocalCep[i] = Campo(pagina, f, nomes[i][4], "CEP");
        auto* b = new QHBoxLayout;
        const QString local =
            i == 0 ? QStringLiteral("local de retirada") : QStringLiteral("local de entrega");
        auto* localizar =
            Botao(pagina, b, botoes[i][0], "Localizar", "Alterar / pesquisar dados do " + local);
        auto* atualizar = Botao(pagina, b, botoes[i][1], "Atualizar", "Atualizar dados do " + local);
        auto* limpar = Botao(pagina, b, botoes[i][2], "Limpar", "Limpar dados do " + local);
        f->addRow(b);
        const int tipo = i + 1;
        connect(localizar, &QPushButton::clicked, this, [this, tipo] { BtnLocalPesquisarClick(tipo); });
        connect(atualizar, &QPushButton::clicked, this,
                [this, i, tipo] { BtnLocalLocalizarClick(tipo, EdtLocalId[i]->text()); });
        connect(limpar, &QPushButton::clicked, this, [this, tipo] { BtnLocalLimparClick(tipo); });
        PgDados1->addTab(pagina,
                         i == 0 ? QStringLiteral("Local de Retirada") : QStringLiteral("Local de Entrega"));
    }

    // The purpose of issue above the data pages.
    auto* dados = new QWidget(this);
    dados->setObjectName(QStringLiteral("PnDados"));
    auto* vd = new QVBoxLayout(dados);
    auto* finalidade = new QGroupBox(QStringLiteral(" Finalidade de emissão da NF-e "), dados);
    auto* hf = new QHBoxLayout(finalidade);
    RdNotaNormal = new QRadioButton(QStringLiteral("Normal"), finalidade);
    RdNotaNormal->setObjectName(QStringLiteral("RdNotaNormal"));
    RdNotaNormal->setChecked(true);
    RdNotaComplementar = new QRadioButton(QStringLiteral("Complementar"), finalidade);
    RdNotaComplementar->setObjectName(QStringLiteral("RdNotaComplementar"));
    RdNotaCartaDeCorrecao = new QRadioButton(QStringLiteral("Carta de Correção"), finalidade);
    RdNotaCartaDeCorrecao->setObjectName(QStringLiteral("RdNotaCartaDeCorrecao"));
    // Chosen through the list's button only.
    RdNotaCartaDeCorrecao->setEnabled(false);
    // A return of goods (finNFe 4), its referenced documents on their page.
    RdDevolucao = new QRadioButton(QStringLiteral("Devolução/Retorno"), finalidade);
    RdDevolucao->setObjectName(QStringLiteral("RdDevolucao"));
    for (auto* r : {RdNotaNormal, RdNotaComplementar, RdNotaCartaDeCorrecao, RdDevolucao}) {
        hf->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                RdgTpEmissaoClick();
        });
    }
    vd->addWidget(finalidade);
    PgDados1->setParent(dados);
    vd->addWidget(PgDados1);
    RdgTpEmissaoClick();
    return dados;
}

void TNotaFiscalEletronica::montarPaineis()
{
    PnCancelamento = new QFrame(this);
    PnCancelamento->setObjectName(QStringLiteral("PnCancelamento"));
    PnCancelamento->setFrameShape(QFrame::Box);
    auto* vc = new QVBoxLayout(PnCancelamento);
    LbCancelamento = new QLabel(QStringLiteral("Motivo do Cancelamento"), PnCancelamento);
    LbCancelamento->setObjectName(QStringLiteral("LbCancelamento"));
    vc->addWidget(LbCancelamento);
    EdMotivoCancelamento = new QPlainTextEdit(PnCancelamento);
    EdMotivoCancelamento->setObjectName(QStringLiteral("EdMotivoCancelamento"));
    vc->addWidget(EdMotivoCancelamento);
    LbCaracteresCancelar =
        new QLabel(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"), PnCancelamento);
    LbCaracteresCancelar->setObjectName(QStringLiteral("LbCaracteresCancelar"));
    vc->addWidget(LbCaracteresCancelar);
    connect(EdMotivoCancelamento, &QPlainTextEdit::textChanged, this, [this] {
        LbCaracteresCancelar->setText(ContadorMotivoCancelamento(EdMotivoCancelamento->toPlainText()));
    });
    CkManterNota =
        new QRadioButton(QStringLiteral("Manter a venda para reemitir Nota Fiscal"), PnCancelamento);
    CkManterNota->setObjectName(QStringLiteral("CkManterNota"));
    CkApagarNota = new QRadioButton(QStringLiteral("Não manter a venda"), PnCancelamento);
    CkApagarNota->setObjectName(QStringLiteral("CkApagarNota"));
    vc->addWidget(CkManterNota);
    vc->addWidget(CkApagarNota);
    auto* bc = new QHBoxLayout;
    auto* siga = Botao(PnCancelamento, bc, "BtCancelamentoSiga", "Siga");
    auto* esc = Botao(PnCancelamento, bc, "BtCancelamentoSaida", "Esc");
    vc->addLayout(bc);
    connect(siga, &QPushButton::clicked, this, [this] { CancelamentoSigaClick(); });
    connect(esc, &QPushButton::clicked, this, [this] {
        PnCancelamento->hide();
        if (LbCancelamento->text() == QLatin1String("Cencelamento - Motivo"))
            reject();
    });
    PnCancelamento->hide();

    PnInutiliza = new QFrame(this);
    PnInutiliza->setObjectName(QStringLiteral("PnInutiliza"));
    PnInutiliza->setFrameShape(QFrame::Box);
    auto* fi = new QFormLayout(PnInutiliza);
    fi->addRow(new QLabel(QStringLiteral("    Inutilizar Nota Fiscal"), PnInutiliza));
    EdInutilizaAno = Campo(PnInutiliza, fi, "EdInutilizaAno", "Ano", false);
    EdInutilizaModelo = Campo(PnInutiliza, fi, "EdInutilizaModelo", "Modelo", false);
    EdInutilizaSerie = Campo(PnInutiliza, fi, "EdInutilizaSerie", "Série", false);
    // The panel's start values; what is typed then stays for the life of the form, so a range
    // SEFAZ refused is corrected and sent again without typing it all once more.
    EdInutilizaModelo->setText(QStringLiteral("55"));
    EdInutilizaSerie->setText(QStringLiteral("1"));
    EdInutilizaInicio = Campo(PnInutiliza, fi, "EdInutilizaInicio", "Número Inicial", false);
    EdInutilizaFim = Campo(PnInutiliza, fi, "EdInutilizaFim", "Número Final", false);
    MeInutilizaMotivo = new QPlainTextEdit(PnInutiliza);
    MeInutilizaMotivo->setObjectName(QStringLiteral("MeInutilizaMotivo"));
    fi->addRow(QStringLiteral("MOTIVO"), MeInutilizaMotivo);
    Lbcaracteres = new QLabel(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"), PnInutiliza);
    Lbcaracteres->setObjectName(QStringLiteral("Lbcaracteres"));
    fi->addRow(Lbcaracteres);
    connect(MeInutilizaMotivo, &QPlainTextEdit::textChanged, this,
            [this] { Lbcaracteres->setText(ContadorMotivoInutilizacao(MeInutilizaMotivo->toPlainText())); });
    auto* bi = new QHBoxLayout;
    auto* sigaInu = Botao(PnInutiliza, bi, "ImSigaInutilizar", "Siga");
    auto* sair = Botao(PnInutiliza, bi, "InutilizarSaida", "Sair");
    fi->addRow(bi);
    connect(sigaInu, &QPushButton::clicked, this, [this] { ImSigaInutilizarClick(); });
    connect(sair, &QPushButton::clicked, PnInutiliza, &QWidget::hide);
    PnInutiliza->hide();
    montarFiltro();
    montarPaineisReferencias();
}

bool TNotaFiscalEletronica::MostrarNotaFiscal(QWidget* chamador, const QString& empresa,
                                              const QString& numero, const QString& cliente,
                                              const QString& ordem)
{
    chamador_ = chamador;
    if (chamador_)
        chamador_->showMinimized();
    MemoNfe->clear();
    const ResultadoCargaNFe r = CarregarMovimentoNFe(*emissao_, empresa, numero, cliente, ordem);
    if (r.Carga == CargaNFe::NaoEncontrada) {
        if (chamador_)
            chamador_->showNormal();
        return false;
    }
    MemoNfe->setPlainText(r.Cadastro.Linhas.join('\n'));
    if (r.Carga == CargaNFe::ProblemaCadastro || r.Carga == CargaNFe::Carregada ||
        r.Carga == CargaNFe::ProblemaConfiguracao) {
        if (perguntarCadastros(r.Cadastro.Destinatario, r.Cadastro.Emitente))
            return false;
    }
    preencherPartes();
    preencherImpostos();
    preencherImportacao();
    DbgNFE->setColumnHidden(6, false);
    if (emissao_->Envio.NaoPreencherQtdeTransporte)
        LimparQuantidadeTransporteNFCe();
    CarregarTransporte();
    NotaFiscalEmpresa->setText(emissao_->Documento.Empresa);
    NotaFiscalStatus->clear();
    AbrirLista();
    CarregarLocaisDanfe();
    tipoReferencias_ = -1;
    MontarListaReferencias();
    // Issuing an NF-e takes its right: without it "Gera e envia" stays greyed.
    btnCriarEnviar->setEnabled(r.Carga != CargaNFe::XmlDeOutroModelo &&
                               TemDireito(QStringLiteral("notaeletronicaemitir"), false));
    return r.Carga == CargaNFe::Carregada;
}

bool TNotaFiscalEletronica::perguntarCadastros(bool destinatario, bool emitente)
{
    const DocumentoNFCe& d = emissao_->Documento;
    if (destinatario &&
        MostrarMensagem(NomeUsuario +
                            ", foi encontrado problemas no cadastro do destinatário, deseja abrir o "
                            "cadastro para realizar as devidas alterações ?",
                        "Responda-me", "?") == "SIM") {
        // The recipient's registry: the supplier's for purchase-like movements, else the customer's.
        const bool fornecedor = MovimentoDeFornecedor(d.Numero);
        PedidoDocumento pedido;
        pedido.formulario = this;
        pedido.empresa = d.Empresa;
        pedido.cliente = d.Partes.FantasiaDestinatario.isEmpty() ? d.Cliente : d.Partes.FantasiaDestinatario;
        if (!AbrirDocumentoRegistrado(fornecedor ? "TCadastroFornecedor" : "TCadastroCliente", pedido))
            FuncaoIndisponivel(fornecedor ? "Cadastro de fornecedores" : "Cadastro de clientes");
        MostrarMensagem(NomeUsuario + ", é necessário fechar a tela da nota e logo após volte a abrir!",
                        "Atenção", "OK");
        reject();
        return true;
    }
    if (emitente && TemDireito(QStringLiteral("EmpresaVer"), false) &&
        MostrarMensagem(NomeUsuario + ", foi encontrado problemas no cadastro do emitente[" + d.Empresa +
                            "], deseja abrir o cadastro para realizar as devidas alterações ?",
                        "Responda-me", "?") == "SIM") {
        AbrirJanela("TTabelaEmpresa", "Cadastro de empresas");
        reject();
        return true;
    }
    return false;
}

void TNotaFiscalEletronica::preencherPartes()
{
    const DocumentoNFCe& d = emissao_->Documento;
    const ContextoNFCe& p = d.Partes;
    EdtEmpresa->setText(d.Empresa);
    EdtNumeroDocumento->setText(d.Numero);
    EdtNumeroNF->setText(d.NumeroNF);
    EdtCfop->setText(d.Cfop);
    if (auto* fe = qobject_cast<QFormLayout*>(EdtCfop->parentWidget()->layout()))
        for (QLineEdit* campo :
             {ExportarEdtUF, ExportarEdtLocalEmbarq, ExportarEdtUFSaida, ExportarEdtLocalSaida})
            fe->setRowVisible(campo, d.Cfop.trimmed().startsWith('7'));
    edtEmitCNPJ->setText(p.CnpjEmitente);
    edtEmitRazao->setText(p.RazaoSocialEmitente);
    edtEmitUF->setText(p.UfEmitente);
    // The city codes as the opening left them: looked up by CEP where the registry had none.
    const auto codigo = [](int c) { return c > 0 ? QString::number(c) : QString(); };
    edtEmitCidade->setText(p.CidadeEmitente);
    edtEmitCEP->setText(p.CepEmitente);
    edtEmitCodCidade->setText(codigo(p.CodigoCidadeEmitente));
    edtEmitIE->setText(p.IeEmitente);
    edtEmitIM->setText(SomenteNumeros(
        PrimeiroCampoSql("select inscricaomunicipal from empresa where descricao=" + ColocarAspas(d.Empresa),
                         &QvDbGlobal().Rede)));
    edtEmitFantasia->setText(p.FantasiaEmitente);
    edtEmitLogradouro->setText(p.EnderecoEmitente);
    edtEmitNumero->setText(p.NumeroEmitente);
    edtEmitComp->setText(p.ComplementoEmitente);
    edtEmitBairro->setText(p.BairroEmitente);
    edtEmitFone->setText(p.TelefoneEmitente);
    EdtArquivo->setText(d.Tabela);
    EdtRecno->setText(d.Recno > 0 ? QString::number(d.Recno) : QString());
    Edt_cNF->setText(d.CodigoNumerico);
    EdtMaquina->setText(d.Maquina);
    // The note's emission as the movement dates it (the server's clock for a movement not yet dated),
    // its exit date and its exit time taken from it.
    const QString emissao = emissao_->DataEmissao.isEmpty() ? d.DataHoraEmissao : emissao_->DataEmissao;
    EdtDataEmissao->setText(emissao);
    EdtDataSaida->setText(d.DataSaida);
    QString hora = emissao.section(' ', 1, 1).trimmed();
    if (hora.size() == 5)
        hora += QStringLiteral(":00");
    EdtHoraSaida->setText(hora);
    EdtAcrescimoTotal->setText(d.AcrescimoTotal);
    EdtImportacao->setText(d.Importacao);
    EdtClienteRazaoSocial->setText(p.NomeDestinatario);
    EdtClienteFantasia->setText(p.FantasiaDestinatario);
    EdtClienteCnpj->setText(p.CnpjDestinatario);
    EdtClienteCpf->setText(p.CpfDestinatario);
    EdtClienteCidade->setText(p.CidadeDestinatario);
    EdtClienteUf->setText(p.UfDestinatario);
    EdtClienteCep->setText(p.CepDestinatario);
    EdtClienteCodigoCidade->setText(codigo(p.CodigoCidadeDestinatario));
    EdtClienteEmail->setText(p.EmailDestinatario);
    EdtClienteInscricao->setText(p.IeDestinatario);
    EdtClienteEndereco->setText(p.EnderecoDestinatario);
    EdtClienteNumero->setText(p.NumeroDestinatario);
    EdtClienteBairro->setText(p.BairroDestinatario);
    EdtClienteTelefone->setText(p.TelefoneDestinatario);
    EdtClientePais->setText(p.PaisDestinatario);
    EdtClienteBase->setText(p.ChaveDestinatario);
    EdtDestIdDest->setText(DestinoOperacaoNFe(p.UfDestinatario, p.UfEmitente));
    EdtFreteValor->setText(d.FreteValor);
    EdtFreteValor->setReadOnly(d.FreteSomenteLeitura);
    MemoObservacao->setPlainText(emissao_->Fechamento.Observacao);
    CkConsumidorFinal->setChecked(emissao_->ConsumidorFinal);
    EdtClienteSuframa->setText(emissao_->Suframa);
    // The company's accountant replaces the readers listed; without one the list stays as it was
    // (readers typed before the movement was loaded again), and the note takes it.
    if (p.LeitoresXml.isEmpty()) {
        QStringList listados;
        for (int i = 0; i < LboxCpjCnpjAutXml->count(); ++i)
            listados << LboxCpjCnpjAutXml->item(i)->text();
        emissao_->Documento.Partes.LeitoresXml = listados;
        return;
    }
    LboxCpjCnpjAutXml->clear();
    for (const QString& leitor : p.LeitoresXml)
        LboxCpjCnpjAutXml->addItem(SomenteNumeros(leitor));
}

void TNotaFiscalEletronica::AbrirLista()
{
    const DocumentoNFCe& d = emissao_->Documento;
    abrirLista("danfe.empresa=" + ColocarAspas(d.Empresa) + " and danfe.numero=" + ColocarAspas(d.Numero) +
                   " and danfe.tiponfcnfe='NFE'",
               QStringLiteral("order by danfe.recno"));
}

std::optional<TNotaFiscalEletronica::Linha> TNotaFiscalEletronica::linhaAtual() const
{
    const int i = DbgNFE->currentRow() < 0 ? 0 : DbgNFE->currentRow();
    if (DbgNFE->rowCount() == 0)
        return std::nullopt;
    const auto t = [&](int c) { return DbgNFE->item(i, c) ? DbgNFE->item(i, c)->text() : QString(); };
    return Linha{DbgNFE->item(i, 0)->data(Qt::UserRole).toString(), t(6), t(0), t(1), t(5), t(7), t(2)};
}

void TNotaFiscalEletronica::RecarregarMovimento()
{
    const auto linha = linhaAtual();
    if (!linha)
        return;
    MemoNfe->clear();
    // The row's own recipient: a list filtered over several movements names another customer than
    // the movement loaded before.
    const QString cliente = linha->Cliente.trimmed().isEmpty() ? emissao_->Documento.Cliente : linha->Cliente;
    const ResultadoCargaNFe r =
        CarregarMovimentoNFe(*emissao_, linha->Empresa, linha->Numero, cliente, emissao_->Documento.Ordem);
    MemoNfe->setPlainText(r.Cadastro.Linhas.join('\n'));
    preencherPartes();
}

bool TNotaFiscalEletronica::prepararComponente()
{
    const bool pronto = PrepararComponenteNFe(*emissao_);
    // The A4 DANFE shows the items' GTIN where its layout has the column (the landscape one).
    danfe_->setExibeEAN(true);
    return pronto;
}

void TNotaFiscalEletronica::mostrarResposta(const QString& xml)
{
    MemoResp->setPlainText(xml);
    WBResposta->setPlainText(XmlIndentadoNFCe(xml));
}

void TNotaFiscalEletronica::btnCriarEnviarClick(bool previa)
{
    // The complementary note and the referenced documents' page send through here too: the
    // right is asked of every send, a preview needs none.
    if (!previa && !TemDireito(QStringLiteral("notaeletronicaemitir"), true))
        return;
    if (RdNotaCartaDeCorrecao->isChecked() && !previa) {
        const auto linha = linhaAtual();
        if (linha && !prepararComponente())
            return;
        const ResultadoCartaCorrecaoNFe r = EnviarCartaCorrecaoNFe(
            emissao_->Componente(), {linha ? linha->Danfe : QString(), linha ? linha->Recno : QString(),
                                     MemoCartaDeCorrecao->toPlainText(), edtEmitCNPJ->text(),
                                     emissao_->Documento.Partes.AmbienteNFCe == 1});
        if (r.Desfecho == DesfechoCartaCorrecaoNFe::TextoCurto) {
            ImCartaDeCorrecaoClick();
            return;
        }
        mostrarResposta(r.Resposta);
        abrirCartas();
        return;
    }
    // The note is built for the company's environment and signed with its certificate: the
    // component is set up for them first, as every other operation of the form does.
    if (!prepararComponente())
        return;
    TransferirEscolhas();
    emissao_->Finalidade = RdNotaComplementar->isChecked() ? FinalidadeNFe::Complementar
                           : RdDevolucao->isChecked()      ? FinalidadeNFe::Devolucao
                                                           : FinalidadeNFe::Normal;
    PedidoEnvioNFe p;
    p.Previa = previa;
    p.Complementar = RdNotaComplementar->isChecked();
    // A note SEFAZ denies is cancelled here, the movement kept or undone as the user answers.
    p.CancelarDenegada = [](EmissaoNFe& e, bool manter) { CancelarNFeDenegada(e, manter); };
    const ResultadoEnvioNFe r = EnviarNFe(*emissao_, p);
    mostrarResposta(r.Resposta);
    AbrirLista();
    mostrarParadaDevolucao(r);
}

// A return stopped to be completed: the page where the user completes it comes forward.
void TNotaFiscalEletronica::mostrarParadaDevolucao(const ResultadoEnvioNFe& r)
{
    auto* abas = findChild<QTabWidget*>(QStringLiteral("Page"));
    const auto referencias = [&] {
        if (abas)
            abas->setCurrentWidget(PgDados1->parentWidget());
        PgDados1->setCurrentWidget(findChild<QWidget*>(QStringLiteral("NotaReferenciadas")));
    };
    if (r.DevolucaoHabilitada) {
        // SEFAZ refused the return CFOP under another purpose and the user chose the return.
        RdDevolucao->setChecked(true);
        referencias();
    } else if (r.ParadaDevolucao == ParadaDevolucaoNFe::Referencias) {
        BtnConfigurarClick();
        referencias();
    } else if (r.ParadaDevolucao == ParadaDevolucaoNFe::Finalidade) {
        mostrarConfiguracaoWebService();
    }
}

void TNotaFiscalEletronica::mostrarConfiguracaoWebService()
{
    BtnConfigurarClick();
    if (auto* config = findChild<QTabWidget*>(QStringLiteral("PgConfiguracao")))
        config->setCurrentWidget(findChild<QWidget*>(QStringLiteral("TbWebService")));
}

void TNotaFiscalEletronica::btnStatusServClick()
{
    if (!prepararComponente())
        return;
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentWidget(MemoNfe);
    TNFeStatusServico& status = emissao_->Componente().WebServices().StatusServico;
    try {
        status.Executar();
        MostrarMensagem(status.xMotivo + "\n" + status.xObs, "Atenção", "OK");
    } catch (const std::exception& e) {
        const QString erro = TextoErroNFCe(e);
        // The secure channel's failures are told as failures of the query, and as they are: no
        // advice to weaken the protocols. Anything else is its own message.
        if (FalhaCanalSeguroNFe(erro))
            MostrarMensagem(NomeUsuario + ", erro ao consultar: " + erro, "ERRO", "OK", {.cor = Vermelho});
        else
            MostrarMensagem(erro, "Atenção", "OK");
    }
    mostrarResposta(status.RespostaXml);
}

void TNotaFiscalEletronica::btnConsultarClick()
{
    RecarregarMovimento();
    AbrirLista();
    const auto linha = linhaAtual();
    if (!linha || !prepararComponente())
        return;
    const auto row = LerDanfeNFCePorRecno(linha->Recno, nullptr, QStringLiteral("NFE"));
    if (!row)
        return;
    // A stored note without its access key gets the one of its XML first: the answer is then
    // written on this row (never on a second one made for the key).
    if (row->Chave.trimmed().isEmpty())
        CompletarChaveDanfeNFe(row->Recno);
    if (!CarregarNotaDanfeNFe(*emissao_, row->Xml))
        return;
    TZEDiNFe& c = emissao_->Componente();
    WaitCursor espera;
    try {
        c.Consultar();
    } catch (const std::exception& e) {
        // The query never reached its answer: told, and nothing else is done with it.
        espera.release();
        mostrarResposta(c.WebServices().Consulta.RespostaXml);
        MostrarMensagem(TextoErroNFCe(e), "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    espera.release();
    const QString resposta = c.WebServices().Consulta.RespostaXml;
    mostrarResposta(resposta);
    // An answer with a reason other than authorised or cancelled has been told, and the reason
    // stays in the status panel: the row stays.
    const QString situacao = SituacaoRespostaNFe(resposta, true);
    const QString motivo =
        ExtrairEntreTags(resposta, QStringLiteral("<xMotivo>"), QStringLiteral("</xMotivo>")).trimmed();
    if (situacao == QLatin1String("0") && !motivo.isEmpty()) {
        Status->setText(motivo);
        DbgNFE->setFocus();
        return;
    }
    if (situacao != QLatin1String("0")) {
        // The row takes the state SEFAZ answered (a note cancelled meanwhile reads "Cancelada"), and
        // the note goes to the backup folder as the component holds it now.
        RegistrarConsultaNFe(*emissao_, row->Recno, situacao);
        GravarBackupNFCe(ChaveDaPrimeiraNota(c), XmlDaPrimeiraNota(c));
    }
    AbrirLista();
    for (int i = 0; i < DbgNFE->rowCount(); ++i)
        if (DbgNFE->item(i, 0)->data(Qt::UserRole).toString() == row->Recno)
            DbgNFE->selectRow(i);
    Status->setText(QStringLiteral("Consulta concluída"));
}

void TNotaFiscalEletronica::btnImprimirClick()
{
    // The chosen note's movement loaded again and the component prepared for its company: the
    // DANFE takes the settings' margins and decimals even when nothing was sent since the opening.
    RecarregarMovimento();
    const auto linha = linhaAtual();
    if (!linha) {
        MostrarMensagem(NomeUsuario + ", para imprimir envie a Nota Fiscal.", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    prepararComponente();
    // The printed note's XML is offered to the next e-mail window, in place of what an earlier print
    // left there; its boletos are drawn afresh from this machine's flags.
    EsvaziarTrabalhoBoleto();
    QFile::remove(CaminhoSistema("xmlrel.xml"));
    QFile::remove(CaminhoSistema("boletorel.pdf"));
    EstadoVariaveis().MemoEmail.clear();
    const auto row = LerDanfeNFCe(linha->Empresa, linha->Numero, nullptr, QStringLiteral("NFE"));
    if (row && !row->Xml.trimmed().isEmpty() && !row->Chave.trimmed().isEmpty() &&
        GravarArquivoPrivadoNFCe(CaminhoSistema("xmlrel.xml"), row->Xml))
        EstadoVariaveis().MemoEmail = {CaminhoSistema("xmlrel.xml")};
    // The boletos of the receivables flagged on this machine go along as a PDF.
    if (!EstadoVariaveis().CbMarca.isEmpty()) {
        GerarBoletoZEDi(false, false, true, QString(), CaminhoSistema("boletorel.pdf"));
        if (QFile::exists(CaminhoSistema("boletorel.pdf")))
            EstadoVariaveis().MemoEmail << CaminhoSistema("boletorel.pdf");
    }
    const auto marca =
        MarcarDanfeCancelada(emissao_->Componente().DANFE(), row && row->Autorizacao == DanfeCancelada);
    ReimprimirNFCe(linha->Empresa, linha->Numero, &emissao_->Componente(), QStringLiteral("NFE"));
}

void TNotaFiscalEletronica::ImEmailClick()
{
    if (EdtClienteEmail->text().trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o e-mail do destinatário não está configurado. ", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    // The selected note's movement is loaded again: its recipient, never the one of the movement
    // loaded before, gets the mail.
    RecarregarMovimento();
    const auto linha = linhaAtual();
    const QString empresa = linha ? linha->Empresa : EdtEmpresa->text();
    const QString numero = linha ? linha->Numero : EdtNumeroDocumento->text();
    // The note's DANFE goes as a PDF beside its XML; it is written only for a note that can be sent.
    QString pdf;
    const auto row = LerDanfeNFCe(empresa, numero, nullptr, QStringLiteral("NFE"));
    if (!EdtClienteEmail->text().trimmed().isEmpty() && row && !row->Xml.trimmed().isEmpty() &&
        !row->Chave.trimmed().isEmpty()) {
        TZEDiNFe& c = emissao_->Componente();
        c.NotasFiscais.Clear();
        c.NotasFiscais.LoadFromString(row->Xml);
        QDir().mkpath(CaminhoSistema("nfe"));
        pdf =
            CaminhoSistema("nfe/") + QFileInfo(NomeArquivoChaveNFCe(row->Chave)).completeBaseName() + ".pdf";
        QFile arquivo(pdf);
        const auto marca = MarcarDanfeCancelada(danfe_.get(), row->Autorizacao == DanfeCancelada);
        try {
            if (c.NotasFiscais.Count() > 0 && arquivo.open(QIODevice::WriteOnly))
                danfe_->ImprimirDANFEPDF(&arquivo, &c.NotasFiscais[0].NFe);
        } catch (const std::exception& e) {
            MostrarMensagem(NomeUsuario + ", não foi possível gerar o PDF do danfe: " + TextoErroNFCe(e),
                            "Atenção", "OK", {.cor = Vermelho});
            // A DANFE cut short never goes to the customer: the mail carries the XML alone. (The
            // file's own remove would give up on the flush that fails on a full disk.)
            arquivo.close();
            QFile::remove(pdf);
            pdf.clear();
        }
        arquivo.close();
        c.NotasFiscais.Clear();
    }
    {
        Status->setText(QStringLiteral("Enviando e-mail..."));
        const auto limpar = qScopeGuard([this] { Status->clear(); });
        EnviarEmailNFCe(empresa, numero,
                        {EdtClienteEmail->text(), EdtClienteRazaoSocial->text(), EdtClienteCnpj->text()},
                        QStringLiteral("NFE"), {pdf});
    }
    if (!pdf.isEmpty())
        QFile::remove(pdf);
}

void TNotaFiscalEletronica::DanfExportarClick()
{
    QStringList recnos;
    for (int i = 0; i < DbgNFE->rowCount(); ++i)
        recnos << DbgNFE->item(i, 0)->data(Qt::UserRole).toString();
    // The NF-e form's own words: the empty list in red, the question in yellow.
    ExportarXmlNFCe(recnos, QStringLiteral("NFE"),
                    {.SemNotas = QStringLiteral(", não existem Nota Fiscal para gerar XML !!!"),
                     .CorSemNotas = Vermelho,
                     .CorPergunta = Amarelo});
    if (recnos.isEmpty())
        DbgNFE->setFocus();
}

void TNotaFiscalEletronica::DanfEnviaContingenciaClick()
{
    const auto linha = linhaAtual();
    if (!linha || !EstadoPendenteContingenciaNFe(linha->Autorizacao)) {
        MostrarMensagem(NomeUsuario +
                            ", esta nota não está pendente de envio para Sefaz, as notas pendentes devem "
                            "ter status (DPEC ou FSDA).",
                        "Atenção", "OK", {.cor = Vermelho});
        DbgNFE->setFocus();
        return;
    }
    RecarregarMovimento();
    if (!prepararComponente())
        return;
    // Refused while the emission form is not normal: the settings page comes forward beside the
    // message that asks to change it.
    if (emissao_->Forma() != teNormal)
        mostrarConfiguracaoWebService();
    const ResultadoContingenciaNFe r = ReenviarContingenciaNFe(*emissao_, linha->Recno);
    mostrarResposta(r.Resposta);
    AbrirLista();
    showNormal();
}

void TNotaFiscalEletronica::ImNotaComplementarClick()
{
    // "Normal" then "Complementar": the page "Cálculo do Imposto" comes forward with its figures.
    RdNotaNormal->setChecked(true);
    RdNotaComplementar->setChecked(true);
}

void TNotaFiscalEletronica::DanfEnviarComplementarClick()
{
    RdNotaComplementar->setChecked(true);
    // The component set up for the company (certificate, environment, emission form) before the
    // note is built: the note takes its environment from it.
    prepararComponente();
    btnCriarEnviarClick(false);
}

void TNotaFiscalEletronica::btnCancNFClick()
{
    RecarregarMovimento();
    AbrirLista();
    EdMotivoCancelamento->clear();
    CkManterNota->setAutoExclusive(false);
    CkManterNota->setChecked(false);
    CkApagarNota->setChecked(false);
    CkManterNota->setAutoExclusive(true);
    PnCancelamento->show();
    PnCancelamento->raise();
    EdMotivoCancelamento->setFocus();
}

void TNotaFiscalEletronica::CancelarNotaMovimento()
{
    btnCancNFClick();
    PnTipo->setText(QStringLiteral("Cancelar"));
    LbCancelamento->setText(QStringLiteral("Cencelamento - Motivo"));
    LerConfiguracao();
}

void TNotaFiscalEletronica::CancelamentoSigaClick()
{
    // The note cancelled is one of the document the form shows (its header is the one copied or
    // undone): the list may meanwhile show the search of a note to reference. The row chosen in
    // it stays chosen when it is one of the document's.
    PnTipo->setText(QStringLiteral("Cancelar"));
    const auto escolhida = linhaAtual();
    AbrirLista();
    for (int i = 0; escolhida && i < DbgNFE->rowCount(); ++i)
        if (DbgNFE->item(i, 0)->data(Qt::UserRole).toString() == escolhida->Recno)
            DbgNFE->selectRow(i);
    const auto linha = linhaAtual();
    PedidoCancelamentoNFe p;
    p.Empresa = linha ? linha->Empresa : QString();
    p.Numero = linha ? linha->Numero : QString();
    p.NotaFiscal = linha ? linha->NotaFiscal : QString();
    p.RecnoDanfe = linha ? linha->Recno : QString();
    p.Motivo = EdMotivoCancelamento->toPlainText();
    if (CkManterNota->isChecked())
        p.ManterVenda = true;
    else if (CkApagarNota->isChecked())
        p.ManterVenda = false;
    p.RecnoMovimento = QString::number(emissao_->Documento.Recno);
    p.CnpjEmitente = edtEmitCNPJ->text();
    p.UfEmitente = edtEmitUF->text();
    if (linha && p.ManterVenda && !p.Motivo.trimmed().isEmpty() && !prepararComponente())
        return;
    const ResultadoCancelamentoNFe r = CancelarNFe(emissao_->Componente(), p);
    if (!r.Campo.isEmpty()) {
        if (auto* foco = findChild<QWidget*>(r.Campo))
            foco->setFocus();
        if (r.Cancelamento.Desfecho == DesfechoCancelamentoNFCe::Recusado)
            return;
    }
    mostrarResposta(r.Cancelamento.Resposta);
    if (r.Cancelamento.Desfecho == DesfechoCancelamentoNFCe::Cancelada) {
        PnCancelamento->hide();
        emissao_->Documento.Numero = r.Cancelamento.NumeroCancelado;
        AbrirLista();
    }
}

void TNotaFiscalEletronica::btnInutilizarClick()
{
    // The range is voided under the issuer of the note chosen in the list (its company and CNPJ),
    // also when the list shows another movement than the one the form was opened on.
    RecarregarMovimento();
    AbrirLista();
    PnInutiliza->show();
    PnInutiliza->raise();
    EdInutilizaAno->setFocus();
}

void TNotaFiscalEletronica::ImSigaInutilizarClick()
{
    PedidoInutilizacaoNFCe p;
    p.Empresa = EdtEmpresa->text();
    p.Ano = EdInutilizaAno->text();
    p.Modelo = EdInutilizaModelo->text();
    p.Serie = EdInutilizaSerie->text();
    p.Inicio = EdInutilizaInicio->text();
    p.Fim = EdInutilizaFim->text();
    p.Motivo = MeInutilizaMotivo->toPlainText();
    p.Tipo = QStringLiteral("NFE");
    p.Componente = &emissao_->Componente();
    p.CnpjEmitente = edtEmitCNPJ->text();
    p.Ambiente = Ambiente(*emissao_);
    if (p.Ano.toInt() > 0 && p.Ano.toInt() <= 99 && p.Inicio.toInt() > 0 &&
        p.Fim.toInt() >= p.Inicio.toInt() && !p.Motivo.trimmed().isEmpty() && !prepararComponente())
        return;
    const ResultadoInutilizacaoNFCe r = InutilizarNumeracaoNFCe(p);
    if (!r.Campo.isEmpty()) {
        if (auto* foco = findChild<QWidget*>(r.Campo))
            foco->setFocus();
        return;
    }
    mostrarResposta(r.Resposta);
    if (r.Inutilizada)
        PnInutiliza->hide();
}

void TNotaFiscalEletronica::ImCartaDeCorrecaoClick()
{
    {
        // "Normal" first: the purpose selector runs again when the letter was already chosen, so
        // its page comes forward every time. The page is filled once, below.
        const QSignalBlocker paginas(PgDados1);
        RdNotaNormal->setChecked(true);
        RdNotaCartaDeCorrecao->setEnabled(true);
        RdNotaCartaDeCorrecao->setChecked(true);
        RdNotaCartaDeCorrecao->setEnabled(false);
        PgDados1->setCurrentWidget(findChild<QWidget*>(QStringLiteral("TbCartaDeCorrecao")));
    }
    PgDados1Change();
}

void TNotaFiscalEletronica::PgDados1Change()
{
    // The letters listed are always those of the note chosen in the list now.
    if (PgDados1->currentWidget() != findChild<QWidget*>(QStringLiteral("TbCartaDeCorrecao")))
        return;
    const QStringList falhas = InstalarSchemasCartaCorrecao(CaminhoSistema("schemas"));
    if (!falhas.isEmpty())
        MostrarMensagem(NomeUsuario + ", não foi possível copiar os schemas: " + falhas.join(", "), "Atenção",
                        "OK");
    abrirCartas();
}

void TNotaFiscalEletronica::abrirCartas()
{
    const auto linha = linhaAtual();
    DbgDanfeCC->setRowCount(0);
    if (!linha)
        return;
    const ResultSet r = QvDbGlobal().Rede.query(SqlCartasCorrecao(linha->Danfe));
    int iSeq = -1, iCorrecao = -1, iResp = -1, iRecno = -1;
    for (int c = 0; c < int(r.columns.size()); ++c) {
        const QString nome = r.columns[c].name.toLower();
        if (nome == "recno")
            iRecno = c;
        else if (nome == "nseqevento")
            iSeq = c;
        else if (nome == "correcao")
            iCorrecao = c;
        else if (nome == "xmlresp")
            iResp = c;
    }
    for (const auto& l : r.rows) {
        const int i = DbgDanfeCC->rowCount();
        DbgDanfeCC->insertRow(i);
        DbgDanfeCC->setItem(i, 0, new QTableWidgetItem(l[iSeq].value_or(QString())));
        DbgDanfeCC->setItem(i, 1, new QTableWidgetItem(l[iCorrecao].value_or(QString())));
        DbgDanfeCC->setItem(i, 2, new QTableWidgetItem(ResultadoCartaCorrecao(l[iResp].value_or(QString()))));
        // The letters of an even record number on light blue.
        if (iRecno >= 0 && l[iRecno].value_or(QString()).toLongLong() % 2 == 0)
            for (int c = 0; c < 3; ++c)
                DbgDanfeCC->item(i, c)->setBackground(QColor(223, 240, 255));
    }
}

void TNotaFiscalEletronica::ImExcluirClick()
{
    const auto linha = linhaAtual();
    if (!linha)
        return;
    if (!PedirLiberacao(QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"),
                        "excluído danfe do movimento [" + linha->Empresa + " " + linha->Numero + "]", false,
                        EstadoVariaveis().CorSolida, 0, QString()))
        return;
    ExcluirLinhaListaNFCe(linha->Recno);
    AbrirLista();
}

void TNotaFiscalEletronica::BtnIncluirAutXmlClick()
{
    QStringList lista;
    for (int i = 0; i < LboxCpjCnpjAutXml->count(); ++i)
        lista << LboxCpjCnpjAutXml->item(i)->text();
    QString digitos;
    const QString recusa = RecusaLeitorXmlNFe(lista, EdtCnpjCpfAutXML->text(), digitos);
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK");
        EdtCnpjCpfAutXML->setFocus();
        return;
    }
    LboxCpjCnpjAutXml->addItem(digitos);
    emissao_->Documento.Partes.LeitoresXml = lista << digitos;
}

void TNotaFiscalEletronica::BtnExcluirAutXmlClick()
{
    const int i = LboxCpjCnpjAutXml->currentRow();
    if (i < 0)
        return;
    delete LboxCpjCnpjAutXml->takeItem(i);
    emissao_->Documento.Partes.LeitoresXml.removeAt(i);
}

void TNotaFiscalEletronica::CarregarLocaisDanfe()
{
    const DocumentoNFCe& d = emissao_->Documento;
    const MovimentoLocalNFe m{d.Tabela, QString::number(d.Recno), d.Numero};
    for (int i = 0; i < 2; ++i) {
        const LocalNFe l = LerLocalNFe(m, TipoLocalNFe(i + 1));
        EdtLocalId[i]->setText(l.Id);
        EdtLocalNome[i]->setText(l.Nome);
        EdtLocalCnpjCpf[i]->setText(l.CnpjCpf);
        EdtLocalInscEstadual[i]->setText(l.InscricaoEstadual);
        EdtLocalCep[i]->setText(l.Cep);
    }
}

void TNotaFiscalEletronica::BtnLocalPesquisarClick(int tipo)
{
    const DocumentoNFCe& d = emissao_->Documento;
    // A place belongs to a movement: without one loaded there is nothing to choose it for.
    if (d.Recno <= 0)
        return;
    // The registry's search by name: the customers, or the suppliers of a purchase-like movement.
    const QString tabela = TabelaCadastroLocalNFe(d.Numero);
    const QString coluna = ColunaIdLocalNFe(d.Numero);
    QLineEdit* id = EdtLocalId[tipo - 1];
    const QString escolha =
        AbrirAjudaF3(tabela, QStringLiteral("rede"), QStringLiteral("nome"), coluna, {},
                     tabela == QLatin1String("fornec") ? QStringLiteral("Relação de Fornecedores")
                                                       : QStringLiteral("Relação de clientes"),
                     60, 20, 0, 300, {}, coluna, {}, id, {}, true, {}, {});
    // Closed without a choice: the code stays as it was.
    if (!escolha.trimmed().isEmpty())
        id->setText(escolha.trimmed());
    GravarLocalNFe({d.Tabela, QString::number(d.Recno), d.Numero}, TipoLocalNFe(tipo), id->text());
    CarregarLocaisDanfe();
}

void TNotaFiscalEletronica::BtnLocalLocalizarClick(int tipo, const QString& id)
{
    const DocumentoNFCe& d = emissao_->Documento;
    // A code typed in the page's code field is kept before the pages are read again.
    if (d.Recno > 0)
        GravarLocalNFe({d.Tabela, QString::number(d.Recno), d.Numero}, TipoLocalNFe(tipo), id);
    CarregarLocaisDanfe();
}

void TNotaFiscalEletronica::BtnLocalLimparClick(int tipo)
{
    const DocumentoNFCe& d = emissao_->Documento;
    LimparLocalNFe({d.Tabela, QString::number(d.Recno), d.Numero}, TipoLocalNFe(tipo));
    CarregarLocaisDanfe();
}

void TNotaFiscalEletronica::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (mostrado_)
        return;
    mostrado_ = true;
    // The data pages open on the recipient, whatever page the loading brought forward.
    PgDados1->setCurrentWidget(findChild<QWidget*>(QStringLiteral("TbDestinatario")));
    // The command line: 2 company, 3 movement, 5 customer, 13 items' order, 15 action.
    const auto arg = [this](int i) { return i < argumentos_.size() ? argumentos_[i] : QString(); };
    const QString acao = arg(15).trimmed().toUpper();
    if (acao == QLatin1String("VENDA") || acao == QLatin1String("CANCELA"))
        MostrarNotaFiscal(nullptr, arg(2), arg(3), arg(5), arg(13));
    // The settings are read once the movement is loaded, whichever way the form was opened (the
    // cancellation reads them itself): the page holds the file's values and the certificate's
    // expiry is told as the form comes up.
    if (acao == QLatin1String("CANCELA"))
        CancelarNotaMovimento();
    else
        LerConfiguracao();
}

void TNotaFiscalEletronica::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        for (QWidget* painel : {PnFiltro, PnReferencias, PnReferenciasProdutor})
            if (painel->isVisible()) {
                painel->hide();
                DbgNFE->setFocus();
                return;
            }
        if (PnInutiliza->isVisible()) {
            PnInutiliza->hide();
            return;
        }
        if (PnCancelamento->isVisible()) {
            PnCancelamento->hide();
            if (LbCancelamento->text() == QLatin1String("Cencelamento - Motivo"))
                reject();
            return;
        }
        BtSaida->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TNotaFiscalEletronica::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* controle = qobject_cast<QWidget*>(objeto);
    if (!controle)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonPress && controle->property("ajudaNFe").toBool())
        MenuAjudaControle(controle, this, static_cast<QMouseEvent*>(evento)->button(),
                          QStringLiteral("help_nivaro_operacional"));
    else if (evento->type() == QEvent::FocusIn && controle->property("corEntradaNFe").toBool())
        controle->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
    else if (evento->type() == QEvent::FocusOut && controle->property("corEntradaNFe").toBool())
        controle->setStyleSheet(QStringLiteral("background-color: white;"));
    return QDialog::eventFilter(objeto, evento);
}

void TNotaFiscalEletronica::done(int r)
{
    // What the prints left for the e-mail window goes with the form.
    EsvaziarTrabalhoBoleto();
    QFile::remove(CaminhoSistema("xmlrel.xml"));
    QFile::remove(CaminhoSistema("boletorel.pdf"));
    EstadoVariaveis().MemoEmail.clear();
    if (chamador_)
        chamador_->showNormal();
    QDialog::done(r);
}

void RegistrarJanelasNFe()
{
    // The documents screen's "NF-e": the form on the document, shown modally when it loaded.
    RegistrarNotaFiscal("TNotaFiscalEletronica", [](const PedidoNotaFiscal& p) {
        TNotaFiscalEletronica form(nullptr, QCoreApplication::arguments());
        if (!form.MostrarNotaFiscal(p.formulario, p.empresa, p.numero, p.cliente, p.ordem))
            return false;
        ExecModal(form);
        return true;
    });
    // The menus and the command line: the form on its list.
    RegistrarJanela("TNotaFiscalEletronica", [] {
        TNotaFiscalEletronica form(nullptr, QCoreApplication::arguments());
        ExecModal(form);
    });
}
