/*
 * Builds and drives the CT-e screen: a list of `danfecte` rows with panels for filter,
 * cancellation, configuration and detail. Tables at the top describe the detail fields, their
 * pages and choices; the widgets are generated from them and found again by name in maps. Handlers
 * read the widgets, hand the work to emissao_ and reopen the list with the query in sql_. The
 * detail panel follows recnoDetalhe_: Detalhar fills the panel, salvar writes it back, and an
 * empty value stands for a CT-e not stored yet. Grids that depend on another grid's row are
 * reloaded down the chain by carregarGrade and carregarFilhas.
 */
#include "fiscal/cte/ui/tela_cte.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/cte/issuing/detalhe_cte.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace {

// The order of the columns is relied on elsewhere: cells are read by position (0 is recno, 2 the
// company, 6 the number), and the list's handlers turn a column index into a field name through
// `colunas`. Moving an entry means changing those numbers as well. `titulos` runs parallel to
// `colunas`.
const DescricaoTelaTransporte TelaCTe{
    .objeto = QStringLiteral("TFormCTe"),
    .titulo = QStringLiteral("Conhecimento de transporte eletrônico"),
    .log = QStringLiteral("CTe-ERRO"),
    .colunas = {"recno", "operador", "empresa", "emissao", "natureza", "serie", "nf", "chv_cte",
                "autorizacao", "ambiente"},
    .titulos = {"", "Operador", "Empresa [F3]", "Emissão", "Natureza [F3]", "Série", "nf", "chv_cte",
                "autorizacao", "ambiente"},
    .editaveis = {"empresa", "emissao", "natureza", "serie", "nf"},
};

// Gives the row colour for an icon name from EmissaoCTe::IconeEstado. The lookup uses at(), which
// throws for a name not in the map, so a new state needs its colour added here.
QColor CorEstadoCTe(const QString& icone)
{
    static const std::map<QString, QColor> cores{{QStringLiteral("BtImagemNfe"), Qt::darkGreen},
                                                 {QStringLiteral("NfePendente"), QColor(0xFF, 0xA5, 0x00)},
                                                 {QStringLiteral("NfeContingencia"), Qt::blue},
                                                 {QStringLiteral("NfeCancelada"), Qt::red}};
    return cores.at(icone);
}

// The detail panel's fields: each is one column of `danfecte`, typed or picked from its list.
struct CampoDetalheCTe
{
    const char* nome;
    const char* legenda;
    // A pointer to the member lets one loop copy all the fields either way: Detalhar reads
    // `c.*campo.membro` into the widget and salvar assigns the widget's text to it.
    QString ConhecimentoTela::*membro;
    // Left empty, the field is typed; with items, montarDetalhe makes a combo box of them.
    QStringList opcoes = {};
};
// Each name here must also appear in PaginasCamposCTe. The widgets are made from that table, while
// Detalhar, salvar and textosDetalhe go through this one and look the widgets up with at(), which
// throws for a field that has no widget.
const std::vector<CampoDetalheCTe>& CamposDetalheCTe()
{
    static const QStringList ufs =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO "
                       "RR RS SC SE SP TO")
            .split(QLatin1Char(' '));
    // The texts of the choices are the values themselves: salvar takes the chosen text and
    // DefinirTexto finds it again by equality. Rewording a choice leaves rows holding the old
    // wording with nothing selected. The taker's indicator is the exception, as just its first
    // character is kept.
    static const std::vector<CampoDetalheCTe> c{
        {"empresa", "Empresa", &ConhecimentoTela::empresa},
        {"natureza", "Natureza", &ConhecimentoTela::natureza},
        {"serie", "Série", &ConhecimentoTela::serie},
        {"nf", "Número", &ConhecimentoTela::nf},
        {"emissao", "Emissão", &ConhecimentoTela::emissao},
        {"tiposervico",
         "Tipo serviço",
         &ConhecimentoTela::tiposervico,
         {"Normal", "Redespacho", "Redespacho Intermediário", "SubContratação",
          "Serviço vinculado a multimodal"}},
        {"modalidade", "Modalidade", &ConhecimentoTela::modalidade, {"Aquaviário", "Rodoviário"}},
        {"tipoemissao",
         "Tipo emissão",
         &ConhecimentoTela::tipoemissao,
         {"Normal", "Complemento", "Anulação", "Substituto"}},
        {"cidade", "Cidade início", &ConhecimentoTela::cidade},
        {"uf", "UF início", &ConhecimentoTela::uf, ufs},
        {"cidadedescarregamento", "Cidade Fim", &ConhecimentoTela::cidadedescarregamento},
        {"ufdescarregamento", "UF Fim", &ConhecimentoTela::ufdescarregamento, ufs},
        {"tipocte", "Tipo CT-e Normal=0 Globalizado=1", &ConhecimentoTela::tipocte, {"0", "1"}},
        {"chv_cte_referenciada", "Chave CT-e referenciada", &ConhecimentoTela::chvCteReferenciada},
        {"dataemissreferenciada", "Emissão da referenciada", &ConhecimentoTela::dataEmissReferenciada},
        {"chv_cte_complementar", "Chave CT-e complementada", &ConhecimentoTela::chvCteComplementar},
        {"xcaracad", "Característica adicional do transporte", &ConhecimentoTela::xCaracAd},
        {"xcaracser", "Característica adicional do serviço", &ConhecimentoTela::xCaracSer},
        {"xrota", "Rota", &ConhecimentoTela::xRota},
        {"xorig", "Origem", &ConhecimentoTela::xOrig},
        {"xdest", "Destino", &ConhecimentoTela::xDest},
        {"tipodataentrega",
         "Previsão de entrega",
         &ConhecimentoTela::tipodataentrega,
         {"Sem Data", "Na Data", "Até Data", "Apartir da Data", "No Período", "Não Informado"}},
        {"dataentregainicio", "Data início", &ConhecimentoTela::dataentregainicio},
        {"dataentregafim", "Data fim", &ConhecimentoTela::dataentregafim},
        {"tipohoraentrega",
         "Hora de entrega",
         &ConhecimentoTela::tipohoraentrega,
         {"Sem Hora", "Na Hora", "Até Hora", "Apartir Hora", "No Período", "Não Informado"}},
        {"horaentregainicio", "Hora início", &ConhecimentoTela::horaentregainicio},
        {"horaentregafim", "Hora fim", &ConhecimentoTela::horaentregafim},
        {"detalheretirada", "Dados adicionais", &ConhecimentoTela::detalheretirada},
        {"tipotomador",
         "Tipo tomador do serviço",
         &ConhecimentoTela::tipotomador,
         {"Destinatário", "Expedidor", "Outros", "Recebedor", "Remetente"}},
        {"fantasiatomador", "Tomador", &ConhecimentoTela::fantasiatomador},
        {"fantasiaremetente", "Remetente", &ConhecimentoTela::fantasiaremetente},
        {"fantasiaexpedidor", "Expedidor", &ConhecimentoTela::fantasiaexpedidor},
        {"fantasiarecebedor", "Recebedor", &ConhecimentoTela::fantasiarecebedor},
        {"fantasiadestinatario", "Destinatário", &ConhecimentoTela::fantasiadestinatario},
        {"cbIndicadorTomador",
         "Indicador do tomador",
         &ConhecimentoTela::indicadortomador,
         {"1 - CONTRIBUINTE ICMS", "2 - CONTRIBUINTE ISENTO IE", "9 - NAO CONTRIBUINTE"}},
        {"rntrc", "RNTRC", &ConhecimentoTela::rntrc},
        {"ciot", "CIOT", &ConhecimentoTela::ciot},
        {"lota", "Indicador de Lotação", &ConhecimentoTela::lota},
        {"valortotalcarga", "Valor da carga", &ConhecimentoTela::valortotalcarga},
        {"propred", "Produto predominante", &ConhecimentoTela::propred},
        {"xoutcat", "Outras características", &ConhecimentoTela::xoutcat},
        {"vtprest", "Valor total da prestação", &ConhecimentoTela::vtprest},
        {"vrec", "Valor a receber", &ConhecimentoTela::vrec},
        {"observacao", "Observações", &ConhecimentoTela::observacao},
    };
    return c;
}

// Links the page table to the field table by name. An unknown name throws while the screen is
// being built, so a misspelt entry in PaginasCamposCTe shows at once instead of leaving a field
// without a caption.
const CampoDetalheCTe& DescricaoCampoCTe(const QString& nome)
{
    for (const CampoDetalheCTe& c : CamposDetalheCTe())
        if (nome == QLatin1String(c.nome))
            return c;
    throw std::logic_error("campo do detalhe desconhecido: " + nome.toStdString());
}

// Where each field sits: its page ("Dados|Dados CTe") and the boxed group on it, if any.
struct PaginaCamposCTe
{
    const char* pagina;
    const char* grupo;
    QStringList campos;
};
// Entries are laid out in this order. Two entries with the same page and different groups become
// two forms on that page, one under the other; an empty group gives a form without a box. The part
// before "|" names the outer tab and the part after it the inner one.
const std::vector<PaginaCamposCTe>& PaginasCamposCTe()
{
    static const std::vector<PaginaCamposCTe> p{
        {"Dados|Dados CTe",
         "",
         {"empresa", "natureza", "serie", "nf", "emissao", "tiposervico", "modalidade", "tipoemissao", "cidade",
          "uf", "cidadedescarregamento", "ufdescarregamento", "tipocte"}},
        {"Dados|Dados CTe",
         " Referencias chave CTE ",
         {"chv_cte_referenciada", "dataemissreferenciada", "chv_cte_complementar"}},
        {"Dados|Partes",
         "",
         {"tipotomador", "fantasiatomador", "fantasiaremetente", "fantasiaexpedidor", "fantasiarecebedor",
          "fantasiadestinatario", "cbIndicadorTomador"}},
        {"Dados|Dados complementares", "", {"xcaracad", "xcaracser"}},
        {"Dados|Dados complementares",
         "Previsão de entrega",
         {"tipodataentrega", "dataentregainicio", "dataentregafim", "tipohoraentrega", "horaentregainicio",
          "horaentregafim"}},
        {"Dados|Dados complementares", "Dados adicionais", {"detalheretirada"}},
        {"Dados|Previsão de fluxo de carga", "", {"xrota", "xorig", "xdest"}},
        {"Rodoviário|Dados Gerais", "", {"rntrc", "ciot", "lota"}},
        {"CTe Normal|Inf. Carga", "", {"valortotalcarga", "propred", "xoutcat", "vtprest", "vrec"}},
        {"Observações", "", {"observacao"}},
    };
    return p;
}

// The box a grid sits in on a page that holds several.
const char* TituloGradeCTe(const QString& grade)
{
    static const std::map<QString, const char*> t{{"condutores", "Motoristas"},
                                                  {"ordemcoleta", "Ordem de coleta"},
                                                  {"relacaoreboque", "Veículo Tração/Reboque"},
                                                  {"lacrescabecalho", "Lacres"},
                                                  {"notareferencia", "NFe"},
                                                  {"unidadetransporte", "Unidade de transporte"},
                                                  {"lacrestransporte", "Lacres da unidade de transporte"},
                                                  {"unidadecarga", "Unidade de carga"},
                                                  {"lacrescarga", "Lacres da unidade de carga"}};
    const auto it = t.find(grade);
    // A null title tells montarGrade to lay the grid straight on its page, without a box.
    return it == t.end() ? nullptr : it->second;
}

// The typed columns chosen from a list.
struct ListaColunaCTe
{
    const char* grade;
    const char* coluna;
    QStringList itens;
};
// Both names must match the grid's description exactly. montarGrade turns the column into a
// position with indexOf plus 1, so a name that is not found gives -1 + 1 = 0, the hidden key
// column, and the visible column would keep its plain editor.
const std::vector<ListaColunaCTe>& ListasColunasCTe()
{
    static const std::vector<ListaColunaCTe> l{
        {"detalhecarga", "cunid", {"M3", "KG", "TON", "UND", "LITROS", "MMBTU"}},
        {"seguro",
         "respseg",
         {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe", "Tomador Serviço"}}};
    return l;
}

// A cell typed by picking one of its column's items.
class ListaEscolhaCTe : public QStyledItemDelegate
{
public:
    // The grid passed as `dono` becomes the delegate's parent and deletes it;
    // setItemDelegateForColumn itself takes no ownership.
    ListaEscolhaCTe(QObject* dono, QStringList itens) : QStyledItemDelegate(dono), itens_(std::move(itens)) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("ListaEscolha"));
        c->addItems(itens_);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // A cell whose text is not among the items gives -1, and the box opens with nothing
        // selected.
        c->setCurrentIndex(c->findText(indice.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        modelo->setData(indice, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    QStringList itens_;
};

// The company (this machine's visible ones) or the nature of the operation picked with F3 for a
// field or a cell of the list; the chosen text, empty when none. A failed lookup changes nothing.
QString ProcurarEmpresaOuNaturezaCTe(bool empresa, QWidget* controle)
{
    try {
        return empresa ? AbrirAjudaF3(TabelaEmpresasVisiveis(), QStringLiteral("tmp"),
                                      QStringLiteral("Descricao"), {}, {},
                                      QStringLiteral("Empresas do Grupo"), 250, 0, 0, 300, {},
                                      QStringLiteral("Descricao"), {}, controle, {}, true, {}, {})
                       : AbrirAjudaF3(QStringLiteral("natureza"), QStringLiteral("rede"),
                                      QStringLiteral("Codigo"), QStringLiteral("Descricao"), {},
                                      QStringLiteral("Natureza da Operação"), 80, 250, 0, 350, {},
                                      QStringLiteral("Codigo"), {}, controle, {}, true, {}, {});
    } catch (const std::exception&) {
        // The same empty text as when nothing is picked, so callers test a single case and leave
        // the cell as it was.
        return {};
    }
}

// A printable key on the company, which only F3 changes: refused with the system's notice.
bool RecusarDigitacaoEmpresaCTe(const QKeyEvent* tecla)
{
    // Keys that carry no text, such as arrows and function keys, and control characters such as
    // Tab return false and go on to the widget, which keeps navigation working. A true result
    // makes eventFilter swallow the key.
    if (tecla->text().isEmpty() || !tecla->text().at(0).isPrint())
        return false;
    MostrarMensagem(NomeUsuario + QStringLiteral(", este campo só pode ser alterado por F3 !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    return true;
}

QToolButton* BotaoPainelCTe(QWidget* dono, const QString& nome, const QString& legenda)
{
    auto* b = new QToolButton(dono);
    b->setObjectName(nome);
    b->setText(legenda);
    return b;
}

// Reads any of the panel's widget kinds as text; a check box gives "1" or "0". The last branch
// casts without a check, so a widget passed here must be a check box, a combo box, a plain text
// edit or a line edit.
QString TextoDe(QWidget* w)
{
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    return static_cast<QLineEdit*>(w)->text();
}

// The inverse of TextoDe. A check box is ticked by "1" and unticked by anything else. For a combo
// box a text outside its list gives index -1, which clears the selection, and TextoDe then reads
// it back as empty.
void DefinirTexto(QWidget* w, const QString& texto)
{
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(texto == QLatin1String("1"));
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(c->findText(texto));
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(texto);
    else
        static_cast<QLineEdit*>(w)->setText(texto);
}

} // namespace

TFormCTe::TFormCTe(LeitorCertificadoCTe certificado, QWidget* parent)
    : TelaTransporte(TelaCTe, parent), certificado_(std::move(certificado)),
      componente_(std::make_unique<TZEDiCTe>())
{
    // The component and dacte_ point at each other: the printer reads its data from the component,
    // and the component prints through dacte_. The destructor undoes the second link.
    dacte_.setZEDiCTe(componente_.get());
    dacte_.Sistema = QStringLiteral("Zefra");
    dacte_.Usuario = NomeUsuario;
    componente_->SetDACTE(&dacte_);
    // Needs componente_, which the initialiser list has already created. The panels come later
    // because their handlers and the loading of data go through emissao_.
    emissao_ = std::make_unique<EmissaoCTe>(*componente_, *ConexaoRede(), certificado_);
    montarBarra();
    static_cast<QVBoxLayout*>(layout())->addWidget(grade_);
    // A cell typed in the list is stored at once, with the row's checks; a refused one is read back.
    grade_->installEventFilter(this);
    // The signal also fires when the code sets a cell's text, so a company or nature picked with
    // F3 in eventFilter is stored and checked by this same path.
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        tratar([this, item] {
            const QString recno = grade_->item(item->row(), 0)->text();
            const QString erro =
                emissao_->GravarCampoRegistro(recno, TelaCTe.colunas.value(item->column()), item->text());
            if (!erro.isEmpty()) {
                MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
                // The refused text is still in the cell; reopening the same query puts the stored
                // value back.
                AbrirRegistro(sql_);
            }
        });
    });
    // The order of these calls matters. montarBarra comes before the filter, which connects itself
    // to a button of the bar, and the filter comes before the configuration, which fills the
    // filter's company box together with its own.
    montarFiltro();
    montarCancelamento([this] { cancelar(); }, [this] { sairPaineis(); });
    montarConfiguracao();
    montarDetalhe();
    // The screen opens on the default company's 50 rows with the highest recno; the other rows are
    // reached through the filter.
    AbrirRegistro(QStringLiteral("select * from danfecte where empresa=") + ColocarAspas(EmpresaPadrao) +
                  QStringLiteral(" order by recno desc limit 50"));
    // The system's keyboard and colours: Enter moves to the next control, fields take the entry
    // colour while focused, Esc closes the screen.
    AjustarTela(this);
}

TFormCTe::~TFormCTe()
{
    // dacte_ and the component are both members and go away one after the other. Cutting the link
    // first leaves the component without a pointer to a DACTE that may already be destroyed.
    componente_->SetDACTE(nullptr);
}

QFrame* TFormCTe::Painel(const QString& nome) const
{
    // Gives null when no frame has that object name.
    return findChild<QFrame*>(nome);
}

void TFormCTe::montarBarra()
{
    // An entry with {} gets no action from this table. ImEmail, Detalhar and others are connected
    // below, and DanfFiltroOn in montarFiltro once its panel exists. The names are the keys
    // Botao() looks up, so the bar has to be built before the connections.
    TelaTransporte::montarBarra({
        {"btnCriarEnviar", "Gerar", "Gera e envia o CT-e", [this] { gerar(); }},
        {"btnImprimir", "Preview", "Preview de Impressão", [this] { imprimir(); }},
        {"btnStatusServ", "Status", "Verifica se o serviço da SEFAZ está ativo", [this] { statusServico(); }},
        {"btnConsultar", "Pesquisar", "Consultar a situação do CT-e", [this] { consultar(); }},
        {"btnCancNF", "Anular", "Cancelamento", {}},
        {"ImEmail", "Enviar", "Enviar por e-mail", {}},
        {"DanfExportar", "Gerar", "Gerar XML dos CT-e em tela, use o filtro para selecionar",
         [this] { exportar(); }},
        {"btnIncluir", "Incluir", "Incluir novo registro", {}},
        {"btnSalvarDanfe", "Salvar", "Salvar dados", [this] { salvar(); }},
        {"BtCancelar", "Cancelar", "Cancelar as alterações", {}},
        {"ImExcluir", "Excluir", "Excluir danfe", [this] { excluir(); }},
        {"Detalhar", "Editar", "Editar / detalhe do registro focado", {}},
        {"DanfFiltroOn", "Filtro", "Filtrar", {}},
        {"btnVeiculosMenu", "Veículo", "Veículos de tração e reboques", {}},
        {"BtnConfigurar", "Configurar", "Configurar funcionamento geral", [this] { configurar(); }},
        {"SelecionarSaida", "Esc", "Saída", {}},
    });
    connect(Botao(QStringLiteral("ImEmail")), &QToolButton::clicked, this, [] {
        MostrarMensagem(EmissaoCTe::TextoEmail(), QStringLiteral("Atenção"), QStringLiteral("OK"),
                        {.cor = Amarelo});
    });
    // An empty recno opens the detail panel for a new CT-e.
    connect(Botao(QStringLiteral("btnIncluir")), &QToolButton::clicked, this,
            [this] { Detalhar(QString()); });
    connect(Botao(QStringLiteral("Detalhar")), &QToolButton::clicked, this, [this] {
        if (!RecnoAtual().isEmpty())
            Detalhar(RecnoAtual());
    });
    // Reads the same CT-e into the panel again, which drops what was typed since. Rows of a grid
    // already written by that grid's own "Salvar" stay written.
    connect(Botao(QStringLiteral("BtCancelar")), &QToolButton::clicked, this, [this] {
        if (pnDetalhe_->isVisible())
            Detalhar(recnoDetalhe_);
    });
    connect(Botao(QStringLiteral("btnVeiculosMenu")), &QToolButton::clicked, this,
            [this] { abrirEditor(QStringLiteral("TTabelasAdmin.EditarVeiculoFiscal"), {}); });
    connect(Botao(QStringLiteral("SelecionarSaida")), &QToolButton::clicked, this, [this] { close(); });
}

void TFormCTe::montarFiltro()
{
    pnFiltro_ = painel(QStringLiteral("PnFiltro"));
    auto* f = new QFormLayout(pnFiltro_);
    auto edit = [this](const char* nome) {
        auto* e = new QLineEdit(pnFiltro_);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    f->addRow(QStringLiteral("Número"), filtroNumero_ = edit("NotaFiscalNumero"));
    filtroStatus_ = new QComboBox(pnFiltro_);
    filtroStatus_->setObjectName(QStringLiteral("NotaFiscalStatus"));
    // Editable, so a status can also be typed; filtrar takes the box's text and not its index.
    filtroStatus_->setEditable(true);
    filtroStatus_->addItems({"Autorizado", "Cancelado", "Encerrado", "Pendente"});
    f->addRow(QStringLiteral("Status"), filtroStatus_);
    filtroEmpresa_ = new QComboBox(pnFiltro_);
    filtroEmpresa_->setObjectName(QStringLiteral("NotaFiscalEmpresa"));
    f->addRow(QStringLiteral("Empresa"), filtroEmpresa_);
    f->addRow(QStringLiteral("Chave de acesso"), filtroChave_ = edit("EdtChaveAcesso"));
    filtroInicio_ = edit("EmissaoInicio");
    filtroFim_ = edit("EmissaoFim");
    // With an input mask, text() keeps the separators: an untouched box gives "// :" and not an
    // empty text. filtrar passes it on like that, so ClausulaFiltro has to recognise a blank
    // period in that form.
    filtroInicio_->setInputMask(QStringLiteral("99/99/9999 99:99"));
    filtroFim_->setInputMask(QStringLiteral("99/99/9999 99:99"));
    // The period's captions pop the calendar up for their box.
    f->addRow(RotuloCalendario(pnFiltro_, QStringLiteral("LbEmissaoInicio"), QStringLiteral("Emissão início"),
                               filtroInicio_),
              filtroInicio_);
    f->addRow(RotuloCalendario(pnFiltro_, QStringLiteral("LbEmissaoFim"), QStringLiteral("Emissão fim"), filtroFim_),
              filtroFim_);
    auto* siga = new QPushButton(QStringLiteral("Filtrar"), pnFiltro_);
    siga->setObjectName(QStringLiteral("FiltroSiga"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar filtro"), pnFiltro_);
    cancela->setObjectName(QStringLiteral("CancelaFiltro"));
    auto* saida = new QPushButton(QStringLiteral("Saída"), pnFiltro_);
    saida->setObjectName(QStringLiteral("FiltroSaida"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(siga);
    botoes->addWidget(cancela);
    botoes->addWidget(saida);
    f->addRow(botoes);
    connect(siga, &QPushButton::clicked, this, [this] { tratar([this] { filtrar(); }); });
    // Reopens the list without the filter but leaves the boxes filled, so the next opening of the
    // panel shows the last criteria.
    connect(cancela, &QPushButton::clicked, this, [this] {
        AbrirRegistro(EmissaoCTe::SqlSemFiltro());
        sairPaineis();
    });
    connect(saida, &QPushButton::clicked, this, [this] { sairPaineis(); });
    connect(Botao(QStringLiteral("DanfFiltroOn")), &QToolButton::clicked, this, [this] {
        pnFiltro_->show();
        filtroNumero_->setFocus();
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(pnFiltro_);
}

// Each setting's widget is stored in configuracao_ under its object name. carregarEmpresa and
// gravarConfiguracao look the same names up with at() and cast to the expected kind without a
// check, so a renamed widget, or one of another kind, has to be changed in all three methods.
void TFormCTe::montarConfiguracao()
{
    pnConfiguracao_ = painel(QStringLiteral("PnConfiguracao"));
    auto* painelConfig = new QVBoxLayout(pnConfiguracao_);
    // The company and the panel's buttons sit on a bar over the four pages.
    auto* icones = new QFrame(pnConfiguracao_);
    icones->setObjectName(QStringLiteral("PnIconis"));
    auto* barra = new QHBoxLayout(icones);
    cbEmpresa_ = new QComboBox(icones);
    cbEmpresa_->setObjectName(QStringLiteral("CbEmpresa"));
    // One pass fills this panel's company box and the filter's, which is why montarFiltro must
    // have run before.
    for (const QString& empresa : EmpresasDaEstacao()) {
        cbEmpresa_->addItem(empresa);
        filtroEmpresa_->addItem(empresa);
    }
    // Qt selects the first item as soon as one is added to an empty box. -1 undoes that: the
    // filter starts with no company, and gravarConfiguracao can tell that none was chosen.
    filtroEmpresa_->setCurrentIndex(-1);
    cbEmpresa_->setCurrentIndex(-1);
    barra->addWidget(new QLabel(QStringLiteral("Empresa"), icones));
    barra->addWidget(cbEmpresa_, 1);
    auto* gravar = BotaoPainelCTe(icones, QStringLiteral("BtGravarConfig"), QStringLiteral("Salvar"));
    auto* sair = BotaoPainelCTe(icones, QStringLiteral("imgSairConfig"), QStringLiteral("Saída"));
    barra->addWidget(gravar);
    barra->addWidget(sair);
    painelConfig->addWidget(icones);
    pgConfig_ = new QTabWidget(pnConfiguracao_);
    pgConfig_->setObjectName(QStringLiteral("PgConfig"));
    painelConfig->addWidget(pgConfig_);
    // The form that is being filled. aba() makes a new page and points `s` at its form; texto,
    // lista and marca add their widget to `s` and take the last tab as parent. A setting therefore
    // lands on the page opened by the aba() call before it.
    QFormLayout* s = nullptr;
    auto aba = [&](const char* titulo) {
        auto* p = new QWidget(pgConfig_);
        p->setObjectName(QString::fromUtf8(titulo));
        s = new QFormLayout(p);
        pgConfig_->addTab(p, QString::fromUtf8(titulo));
    };
    auto texto = [&](const char* nome, const char* legenda) {
        auto* e = new QLineEdit(pgConfig_->widget(pgConfig_->count() - 1));
        e->setObjectName(QString::fromLatin1(nome));
        s->addRow(QString::fromUtf8(legenda), e);
        configuracao_[QString::fromLatin1(nome)] = e;
        return e;
    };
    auto lista = [&](const char* nome, const char* legenda, const QStringList& itens) {
        auto* c = new QComboBox(pgConfig_->widget(pgConfig_->count() - 1));
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        s->addRow(QString::fromUtf8(legenda), c);
        configuracao_[QString::fromLatin1(nome)] = c;
    };
    auto marca = [&](const char* nome, const char* legenda) {
        auto* c = new QCheckBox(QString::fromUtf8(legenda), pgConfig_->widget(pgConfig_->count() - 1));
        c->setObjectName(QString::fromLatin1(nome));
        s->addRow(c);
        configuracao_[QString::fromLatin1(nome)] = c;
    };
    aba("Certificado");
    texto("edtNumSerie", "Número de Série");
    texto("EdtValidadeCertificado", "Validade")->setReadOnly(true);
    texto("edtPathSchemas", "Caminho dos Schemas");

    aba("Geral");
    texto("edtLogoMarca", "Logo Marca");
    // Pages are addressed by their position in the order of the aba() calls: 0 Certificado, 1
    // Geral, 2 WebService, 3 Email. A page put in between shifts the numbers used here, for the
    // proxy box and for the message.
    auto* logo = BotaoPainelCTe(pgConfig_->widget(1), QStringLiteral("sbtnLogoMarca"), QStringLiteral("..."));
    s->addRow(QString(), logo);
    connect(logo, &QToolButton::clicked, this, [this] {
        FileRequest pedido;
        pedido.title = QStringLiteral("Selecione o Logo");
        pedido.folder = PastaPrograma();
        pedido.filter = QStringLiteral("Arquivos BMP (*.bmp);;Todos os Arquivos (*.*)");
        const QStringList arquivo = DialogService::current().chooseFiles(pedido);
        // A cancelled dialog gives no file, and the logo already set stays.
        if (!arquivo.isEmpty() && !arquivo.front().isEmpty())
            static_cast<QLineEdit*>(configuracao_.at(QStringLiteral("edtLogoMarca")))
                ->setText(arquivo.front());
    });
    marca("ckSalvar", "Salvar Arquivos de Envio e Resposta");
    lista("rgTipoDACTe", "DACTE", {"Retrato", "Paisagem"});
    // The folder the request and reply files go to: the one the component is given, shown only.
    texto("edtPathLogs", "Pasta dos arquivos")->setReadOnly(true);
    marca("CkSincrono", "enviar em modo sincrono");
    // The settings keep the position of the chosen item, not its text: "ve300" is 1. New versions
    // belong at the end, or companies already configured would come up with another choice.
    lista("cbVersaoDF", "Versão", {"ve200", "ve300", "ve400"});
    marca("ckExpandirLogo", "Expandir logo");
    // The stored value is the position and not the number in the caption: "7 = SVC-RS" is the
    // fourth item and is kept as 3.
    lista("rgFormaEmissao", "Forma de Emissão",
          {"1 = Normal", "4 = EPEC", "5 = Conting. FSDA", "7 = SVC-RS", "8 = SVC-SP"});
    // A starting text that stands until carregarEmpresa replaces it with the company's own.
    texto("EdtMotivoContingencia", "Motivo da contingência")
        ->setText(QStringLiteral("Problemas técnicos com"));
    // gravarConfiguracao accepts an empty box or day, month, four-digit year and time with
    // seconds, as in dd/MM/yyyy hh:mm:ss.
    texto("EdtDataHoraContingencia", "Data e hora da contingência");

    aba("WebService");
    marca("ckVisualizar", "Visualizar Mensagem");
    lista("rgTipoAmb", "Ambiente", {"Produção", "Homologação"});
    auto* proxy = new QGroupBox(QStringLiteral("Proxy"), pgConfig_->widget(2));
    proxy->setObjectName(QStringLiteral("gbProxy"));
    s->addRow(proxy);
    {
        // `s` is pointed at the proxy box's form while its four fields are added and then put
        // back, so the tax situation list below lands on the page again and not inside the box.
        QFormLayout* pagina = s;
        s = new QFormLayout(proxy);
        auto campoProxy = [&](const char* nome, const char* legenda) {
            auto* e = new QLineEdit(proxy);
            e->setObjectName(QString::fromLatin1(nome));
            s->addRow(QString::fromUtf8(legenda), e);
            configuracao_[QString::fromLatin1(nome)] = e;
            return e;
        };
        campoProxy("edtProxyHost", "Host");
        campoProxy("edtProxyPorta", "Porta");
        campoProxy("edtProxyUser", "Usuário");
        campoProxy("edtProxySenha", "Senha")->setEchoMode(QLineEdit::Password);
        s = pagina;
    }
    // The same items as the tax page's situacao_. The stored index is used there as the default
    // selection, so the two boxes have to share one list in one order.
    lista("CbImpostoConfig", "Código situação tributária", ItensImpostoCTe);

    aba("Email");
    texto("edtSmtpHost", "Servidor SMTP");
    texto("edtSmtpPort", "Porta SMTP");
    texto("edtSmtpUser", "Usuário SMTP");
    texto("edtSmtpPass", "Senha SMTP")->setEchoMode(QLineEdit::Password);
    texto("edtEmailAssunto", "Assunto");
    marca("cbEmailSSL", "SMTP exige conexão segura");
    auto* corpo = new QPlainTextEdit(pgConfig_->widget(3));
    corpo->setObjectName(QStringLiteral("mmEmailMsg"));
    s->addRow(QStringLiteral("Mensagem"), corpo);
    configuracao_[QStringLiteral("mmEmailMsg")] = corpo;

    connect(gravar, &QToolButton::clicked, this, [this] { tratar([this] { gravarConfiguracao(); }); });
    connect(sair, &QToolButton::clicked, this, [this] { sairPaineis(); });
    // `activated` fires on a choice made by the user and not on setCurrentIndex, so configurar()
    // can select a company and load it itself without a second load from here.
    connect(cbEmpresa_, &QComboBox::activated, this,
            [this] { tratar([this] { carregarEmpresa(cbEmpresa_->currentText()); }); });
    static_cast<QVBoxLayout*>(layout())->addWidget(pnConfiguracao_);
}

// Returns the page for a path and makes it, with whatever it sits in, on first use. For
// "Dados|Partes" it first gets "Dados" through a call to itself, then gives that page an inner tab
// widget and adds "Partes" to it. Tabs therefore appear in the order in which their paths are
// first asked for.
QWidget* TFormCTe::pagina(const QString& caminho)
{
    if (const auto it = paginas_.find(caminho); it != paginas_.end())
        return it->second;
    const QString topo = caminho.section(QLatin1Char('|'), 0, 0);
    const QString sub = caminho.section(QLatin1Char('|'), 1);
    QWidget* dono = sub.isEmpty() ? nullptr : pagina(topo);
    // The inner tabs are created once, with the first subpage; later subpages of the same outer
    // page find them in abas_.
    if (dono && !abas_.count(topo)) {
        auto* abas = new QTabWidget(dono);
        abas->setObjectName(QStringLiteral("Pg") + topo);
        dono->layout()->addWidget(abas);
        abas_[topo] = abas;
    }
    // The empty name is the key of the outer tab widget. montarDetalhe has to register it before
    // the first call, otherwise at() throws.
    QTabWidget* abas = abas_.at(dono ? topo : QString());
    auto* p = new QWidget(abas);
    p->setObjectName(QStringLiteral("Pagina_") + caminho);
    // Callers cast the page's layout to QVBoxLayout to append boxes, grids and button rows, so a
    // page must keep this kind of layout.
    new QVBoxLayout(p);
    abas->addTab(p, dono ? sub : topo);
    paginas_[caminho] = p;
    return p;
}

QFormLayout* TFormCTe::formulario(const QString& caminho, const QString& grupo)
{
    // Page and group together identify a form, so the boxed and the unboxed fields of one page get
    // a form each, and asking again for the same pair returns the existing one.
    const QString chave = caminho + QLatin1Char('#') + grupo;
    if (const auto it = formularios_.find(chave); it != formularios_.end())
        return it->second;
    QWidget* p = pagina(caminho);
    QWidget* caixa = grupo.isEmpty() ? new QWidget(p) : new QGroupBox(grupo, p);
    auto* f = new QFormLayout(caixa);
    static_cast<QVBoxLayout*>(p->layout())->addWidget(caixa);
    formularios_[chave] = f;
    return f;
}

void TFormCTe::montarDetalhe()
{
    pnDetalhe_ = painel(QStringLiteral("PnDetalhe"));
    auto* raiz = new QVBoxLayout(pnDetalhe_);
    auto* paginas = new QTabWidget(pnDetalhe_);
    paginas->setObjectName(QStringLiteral("PgDetalhe"));
    raiz->addWidget(paginas);
    // Registers the outer tabs under the empty name that pagina() looks up for paths without a
    // parent.
    abas_[QString()] = paginas;
    // The pages in their order; the water mode's page is not shown.
    for (const char* c : {"Dados|Dados CTe", "Dados|Partes", "Dados|Dados complementares",
                          "Dados|Previsão de fluxo de carga", "Dados|Dados Emitente", "Rodoviário|Dados Gerais",
                          "Rodoviário|Veículo Tração/Reboque", "Rodoviário|Vale Pedágio", "CTe Normal|Inf. Carga",
                          "CTe Normal|Informação do seguro", "CTe Normal|Imposto", "Inf. Documentos|NFe",
                          "Observações", "Download"})
        pagina(QString::fromUtf8(c));
    // Creates the widgets from the two tables. The field's name becomes both the object name and
    // the key in campos_, through which the rest of the class reaches the widget, so the pages may
    // be rearranged without touching that code.
    for (const PaginaCamposCTe& p : PaginasCamposCTe()) {
        QFormLayout* form = formulario(QString::fromUtf8(p.pagina), QString::fromUtf8(p.grupo));
        QWidget* dono = form->parentWidget();
        for (const QString& nome : p.campos) {
            const CampoDetalheCTe& c = DescricaoCampoCTe(nome);
            QWidget* w;
            // The kind of widget follows from the field: `lota` is a check box, a field with
            // choices a combo box, the two long texts a multi-line edit, and the rest a line edit.
            // TextoDe and DefinirTexto handle exactly these four kinds.
            if (nome == QLatin1String("lota")) {
                w = new QCheckBox(QString::fromUtf8(c.legenda), dono);
            } else if (!c.opcoes.isEmpty()) {
                auto* combo = new QComboBox(dono);
                combo->addItems(c.opcoes);
                w = combo;
            } else if (nome == QLatin1String("observacao") || nome == QLatin1String("detalheretirada")) {
                w = new QPlainTextEdit(dono);
            } else {
                w = new QLineEdit(dono);
            }
            w->setObjectName(nome);
            campos_[nome] = w;
            // A check box shows its caption itself, so it takes the row without a label.
            if (qobject_cast<QCheckBox*>(w))
                form->addRow(w);
            else
                form->addRow(QString::fromUtf8(c.legenda), w);
        }
    }
    // The emitter as the company's registry gives it: shown, never typed.
    const std::pair<const char*, const char*> emitente[] = {
        {"EdtEmitCnpj", "CNPJ"},
        {"EdtEmitIE", "Inscrição Estadual"},
        {"edtEmitIM", "Inscrição Municipal"},
        {"EdtEmitRazaoSocial", "Razão Social"},
        {"EdtEmitFantasia", "Fantasia"},
        {"EdtEmitTelefone", "Telefone"},
        {"EdtEmitCep", "CEP"},
        {"EdtEmitEndereco", "Endereço"},
        {"EdtEmitNumero", "Número"},
        {"EdtEmitComplemento", "Complemento"},
        {"EdtEmitBairro", "Bairro"},
        {"EdtEmitCidade", "Cidade"},
        {"EdtEmitCodigoCidade", "Código da cidade"},
        {"EdtEmitUf", "UF"},
        {"EdtUfEmitenteWebService", "UF do WebService"}};
    QFormLayout* formEmitente = formulario(QStringLiteral("Dados|Dados Emitente"), {});
    // The names here are the keys mostrarEmitente() fills through at(); the two lists have to be
    // changed together.
    for (const auto& [nome, legenda] : emitente) {
        auto* e = new QLineEdit(formEmitente->parentWidget());
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        emitente_[QString::fromLatin1(nome)] = e;
        formEmitente->addRow(QString::fromUtf8(legenda), e);
    }
    // The company and the nature of the operation are picked with F3; the company only so.
    for (const char* nome : {"empresa", "natureza"})
        campos_.at(QLatin1String(nome))->installEventFilter(this);
    // Entering one of these makes eventFilter open the customers' list. tipotomador is left out
    // because it is just where the focus goes after the last party.
    for (const char* nome : {"fantasiatomador", "fantasiaremetente", "fantasiaexpedidor", "fantasiarecebedor",
                             "fantasiadestinatario"})
        campos_.at(QLatin1String(nome))->installEventFilter(this);
    // A double click on the emission, or on the referenced CT-e's date or the complemented key,
    // stamps the emission with the current time.
    for (const char* nome : {"emissao", "dataemissreferenciada", "chv_cte_complementar"})
        campos_.at(QLatin1String(nome))->installEventFilter(this);
    // Only the road mode is issued for now.
    auto* modal = static_cast<QComboBox*>(campos_.at(QStringLiteral("modalidade")));
    // Reacts to the user's choice alone: the correction below does not call it again, and a row
    // read from the database with another mode is shown as it is stored.
    connect(modal, &QComboBox::activated, this, [modal] {
        if (modal->currentText() == QStringLiteral("Rodoviário"))
            return;
        MostrarMensagem(NomeUsuario + QStringLiteral(", no momento usar somente [RODOVIÁRIO]!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
        modal->setCurrentText(QStringLiteral("Rodoviário"));
    });
    // The grids' connections keep references to these descriptions, so DetalhesCTe() has to hand
    // out entries that stay in place for as long as the screen lives.
    for (const DetalheCTe& d : DetalhesCTe())
        montarGrade(d);
    // The documents page's two buttons act on its grid entered last; inactive until one is.
    {
        QWidget* p = pagina(QStringLiteral("Inf. Documentos|NFe"));
        auto* botoes = new QHBoxLayout;
        gravarDocumento_ =
            BotaoPainelCTe(p, QStringLiteral("btnLocalDescarregamento"), QStringLiteral("Gravar"));
        excluirDocumento_ =
            BotaoPainelCTe(p, QStringLiteral("imgExcluirAbaDescarrega"), QStringLiteral("Excluir local"));
        botoes->addWidget(gravarDocumento_);
        botoes->addWidget(excluirDocumento_);
        botoes->addStretch();
        static_cast<QVBoxLayout*>(p->layout())->addLayout(botoes);
        // Works like the "Incluir" of the other grids: incluirLinha opens the editor of the grid
        // entered last, or adds an empty row if that grid is typed in place.
        connect(gravarDocumento_, &QToolButton::clicked, this, [this] {
            if (documento_)
                tratar([this] { incluirLinha(*documento_); });
        });
        connect(excluirDocumento_, &QToolButton::clicked, this, [this] {
            if (documento_)
                excluirLinha(*documento_);
        });
    }
    // Pages that reload as they are shown: the header seals, the referenced documents and the
    // authorised downloaders (whose failures are ignored).
    auto aoMostrar = [this](const QString& topo, const QString& caminho, std::function<void()> carregar) {
        // Both are looked up once and captured, so the pages must exist by now. The handler then
        // loads when three things hold: the target is the page now on top, the panel is visible,
        // and the CT-e is stored. Page changes while the panel is still hidden cost no query.
        QTabWidget* abas = abas_.at(topo);
        QWidget* alvo = paginas_.at(caminho);
        connect(abas, &QTabWidget::currentChanged, this, [this, abas, alvo, carregar](int) {
            if (abas->currentWidget() == alvo && pnDetalhe_->isVisible() && !recnoDetalhe_.isEmpty())
                carregar();
        });
    };
    aoMostrar(QStringLiteral("Rodoviário"), QStringLiteral("Rodoviário|Veículo Tração/Reboque"), [this] {
        tratar([this] { carregarGrade(*DetalheCTePorGrade(QStringLiteral("lacrescabecalho"))); });
    });
    aoMostrar(QString(), QStringLiteral("Inf. Documentos"), [this] {
        tratar([this] { carregarGrade(*DetalheCTePorGrade(QStringLiteral("notareferencia"))); });
    });
    aoMostrar(QString(), QStringLiteral("Download"), [this] {
        try {
            carregarGrade(*DetalheCTePorGrade(QStringLiteral("autorizadownload")));
        } catch (const std::exception&) {
        }
    });
    montarImposto();
    auto* botoes = new QHBoxLayout;
    auto* btGerar =
        BotaoPainelCTe(pnDetalhe_, QStringLiteral("imgGerarDentroDetalhe"), QStringLiteral("Gerar"));
    auto* btSalvar = BotaoPainelCTe(pnDetalhe_, QStringLiteral("btnSalvarDetalhe"), QStringLiteral("Salvar"));
    auto* btSair = BotaoPainelCTe(pnDetalhe_, QStringLiteral("btnSaidaConfig"), QStringLiteral("Saída"));
    botoes->addWidget(btGerar);
    botoes->addWidget(btSalvar);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    connect(btGerar, &QToolButton::clicked, this, [this] { tratar([this] { gerar(); }); });
    connect(btSalvar, &QToolButton::clicked, this, [this] { tratar([this] { salvar(); }); });
    // Leaving asks to save only a new row or one edited since it opened.
    connect(btSair, &QToolButton::clicked, this, [this] {
        // Three signs of an edit are joined: no recno yet, a grid marked in alteradas_, or field
        // texts that differ from the snapshot in abertos_. An answer other than "SIM" closes the
        // panel without saving.
        const bool editado = recnoDetalhe_.isEmpty() || !alteradas_.empty() || textosDetalhe() != abertos_;
        if (editado && MostrarMensagem(QStringLiteral("salvar as alterações?"), QStringLiteral("Responda"),
                                       QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM"))
            tratar([this] { salvar(); });
        sairPaineis();
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(pnDetalhe_);
    // The last reply, formatted, for diagnosis: hidden as the answer pages are.
    resposta_ = new QPlainTextEdit(this);
    resposta_->setObjectName(QStringLiteral("WBResposta"));
    resposta_->setReadOnly(true);
    resposta_->hide();
    static_cast<QVBoxLayout*>(layout())->addWidget(resposta_);
}

// Makes one detail grid with its buttons. Column 0 is hidden and carries the row's recno, so data
// column c of the description is grid column c + 1; the same shift recurs wherever cells are read
// or written. A grid whose description names an editor is read-only and has no "Salvar", since its
// rows change in that editor.
void TFormCTe::montarGrade(const DetalheCTe& d)
{
    QWidget* p = pagina(QString::fromUtf8(d.pagina));
    const QString tabela = NomeGradeCTe(d);
    QWidget* dono = p;
    auto* v = static_cast<QVBoxLayout*>(p->layout());
    if (const char* titulo = TituloGradeCTe(tabela)) {
        auto* caixa = new QGroupBox(QString::fromUtf8(titulo), p);
        v->addWidget(caixa);
        v = new QVBoxLayout(caixa);
        dono = caixa;
    }
    auto* g = new QTableWidget(dono);
    g->setObjectName(QStringLiteral("Grade_") + tabela);
    g->setColumnCount(int(d.colunas.size()) + 1);
    g->setHorizontalHeaderLabels(QStringList{QString()} + d.titulos);
    g->setColumnHidden(0, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (d.editor)
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Gives the listed columns a combo box as cell editor; the + 1 steps over the hidden recno
    // column.
    for (const ListaColunaCTe& l : ListasColunasCTe())
        if (tabela == QLatin1String(l.grade))
            g->setItemDelegateForColumn(int(d.colunas.indexOf(QLatin1String(l.coluna))) + 1,
                                        new ListaEscolhaCTe(g, l.itens));
    grades_[tabela] = g;
    g->installEventFilter(this);
    v->addWidget(g);
    // A typed cell marks its grid to be written by the panel's "Salvar".
    if (!d.editor)
        connect(g, &QTableWidget::itemChanged, this, [this, tabela] { alteradas_.insert(tabela); });
    // A grid that others follow reloads them when its current row changes.
    connect(g, &QTableWidget::currentCellChanged, this, [this, &d](int linha, int, int anterior) {
        // Moving sideways changes the current cell as well but leaves the row, and with it the
        // parent of the dependent grids, as it was; without this test each step along a row would
        // query them again.
        if (linha != anterior)
            carregarFilhas(d);
    });
    // The documents page's grids share its buttons; the others have their own.
    if (d.documento)
        return;
    auto* botoes = new QHBoxLayout;
    auto* incluir = BotaoPainelCTe(dono, QStringLiteral("Incluir_") + tabela, QStringLiteral("Incluir"));
    auto* excluir = BotaoPainelCTe(dono, QStringLiteral("Excluir_") + tabela, QStringLiteral("Excluir"));
    botoes->addWidget(incluir);
    botoes->addWidget(excluir);
    if (!d.editor) {
        auto* gravar = BotaoPainelCTe(dono, QStringLiteral("Salvar_") + tabela, QStringLiteral("Salvar"));
        botoes->addWidget(gravar);
        // The passage points are written without a notice.
        const bool avisar = tabela != QLatin1String("codpass");
        connect(gravar, &QToolButton::clicked, this, [this, &d, avisar] { tratar([this, &d, avisar] {
                    gravarGrade(d, avisar);
                }); });
    }
    botoes->addStretch();
    v->addLayout(botoes);
    connect(incluir, &QToolButton::clicked, this, [this, &d] { tratar([this, &d] { incluirLinha(d); }); });
    connect(excluir, &QToolButton::clicked, this, [this, &d] { excluirLinha(d); });
}

// Writes all the rows of a grid that is typed in place. False means that a row was refused and the
// caller has to stop. With no stored CT-e there is nothing to attach rows to, and the result is
// true, so salvar can go on.
bool TFormCTe::gravarGrade(const DetalheCTe& d, bool avisar)
{
    const QString id = idDetalhe();
    if (id.isEmpty())
        return true;
    QTableWidget* g = grades_.at(NomeGradeCTe(d));
    std::vector<LinhaDigitadaCTe> linhas;
    for (int l = 0; l < g->rowCount(); ++l) {
        // insertRow creates cells without items, so item() is null for a cell nobody typed in; it
        // counts as empty text here and in the recno column below.
        LinhaSql valores;
        for (int c = 0; c < d.colunas.size(); ++c)
            valores.insert(d.colunas[c], g->item(l, c + 1) ? g->item(l, c + 1)->text() : QString());
        // A refused row stops the save before any row is written.
        if (const RecusaDetalheCTe recusa = RecusaLinhaDetalheCTe(d, valores); !recusa.texto.isEmpty()) {
            // The cursor is put on the refused cell, one column further right than its place in
            // the description because of the hidden key.
            g->setCurrentCell(l, int(d.colunas.indexOf(recusa.coluna)) + 1);
            MostrarMensagem(NomeUsuario + QStringLiteral(", ") + recusa.texto, QStringLiteral("Atenção"),
                            QStringLiteral("OK"));
            return false;
        }
        // A row added by incluirLinha has no recno yet; the empty text goes along with its values
        // and sets it apart from the rows read from the database.
        linhas.push_back({g->item(l, 0) ? g->item(l, 0)->text() : QString(), std::move(valores)});
    }
    GravarLinhasDetalheCTe(*ConexaoRede(), d, id, linhas);
    // The mark is removed before reading back. The reload brings the recno of the rows just added,
    // without which another save would pass them on as new ones again.
    alteradas_.erase(NomeGradeCTe(d));
    carregarGrade(d);
    if (avisar)
        MostrarMensagem(NomeUsuario + QStringLiteral(", alterações foram salvas!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
    return true;
}

void TFormCTe::incluirLinha(const DetalheCTe& d)
{
    // Detail rows are tied to the CT-e's id, which a new document gets with its first save.
    if (recnoDetalhe_.isEmpty())
        return;
    QTableWidget* g = grades_.at(NomeGradeCTe(d));
    // A grid typed in place gets a blank row that stays on the screen until gravarGrade writes it.
    // For a grid with an editor the code goes on to find the key and opens that editor.
    if (!d.editor) {
        g->insertRow(g->rowCount());
        if (NomeGradeCTe(d) == QLatin1String("codpass")) {
            g->setCurrentCell(g->rowCount() - 1, 1);
            g->setFocus();
        }
        return;
    }
    const QString chave = chaveGrade(d);
    if (chave.isEmpty()) {
        // `recusa` is dereferenced, so it must not be null; an empty text means that the missing
        // key is passed over in silence. For a dependent grid the key is missing when no stored
        // row is current in the grid it follows.
        if (*d.recusa)
            MostrarMensagem(NomeUsuario + QString::fromUtf8(d.recusa), QStringLiteral("Atenção"),
                            QStringLiteral("ERRO"), {.cor = Vermelho});
        return;
    }
    // The editor's arguments are positional: the key, the text "CTe" and then the description's
    // own keys. The grid is read again afterwards to show what the editor stored.
    abrirEditor(QString::fromLatin1(d.editor), QStringList{chave, QStringLiteral("CTe")} + d.chavesEditor);
    carregarGrade(d);
}

void TFormCTe::excluirLinha(const DetalheCTe& d)
{
    QTableWidget* g = grades_.at(NomeGradeCTe(d));
    const int l = g->currentRow();
    // A row without a recno was never stored, so there is nothing to delete in the database and
    // the click is ignored.
    if (l < 0 || !g->item(l, 0) || g->item(l, 0)->text().isEmpty())
        return;
    // A question that begins with ", " is meant to follow the user's name, which is put in front
    // of it; any other is shown as it stands. With an empty question the row is deleted without
    // asking.
    const QString pergunta = QString::fromUtf8(d.pergunta);
    if (!pergunta.isEmpty() &&
        MostrarMensagem((pergunta.startsWith(QLatin1String(", ")) ? NomeUsuario : QString()) + pergunta,
                        QStringLiteral("Responda"), QStringLiteral("?"),
                        {.cor = Amarelo}) != QLatin1String("SIM"))
        return;
    tratar([this, g, l, &d] {
        ExcluirLinhaDetalheCTe(*ConexaoRede(), d, g->item(l, 0)->text());
        carregarGrade(d);
    });
}

// Copies the issuer held by emissao_ into the read-only fields. It shows the company loaded last,
// so it belongs after CarregarEmpresa.
void TFormCTe::mostrarEmitente()
{
    const EmitenteCTe& e = emissao_->Emitente;
    const std::pair<const char*, const QString*> valores[] = {{"EdtEmitCnpj", &e.Cnpj},
                                                              {"EdtEmitIE", &e.IE},
                                                              {"edtEmitIM", &e.IM},
                                                              {"EdtEmitRazaoSocial", &e.RazaoSocial},
                                                              {"EdtEmitFantasia", &e.Fantasia},
                                                              {"EdtEmitTelefone", &e.Telefone},
                                                              {"EdtEmitCep", &e.Cep},
                                                              {"EdtEmitEndereco", &e.Endereco},
                                                              {"EdtEmitNumero", &e.Numero},
                                                              {"EdtEmitComplemento", &e.Complemento},
                                                              {"EdtEmitBairro", &e.Bairro},
                                                              {"EdtEmitCidade", &e.Cidade},
                                                              {"EdtEmitCodigoCidade", &e.CodigoCidade},
                                                              {"EdtEmitUf", &e.Uf},
                                                              {"EdtUfEmitenteWebService", &e.UfWebService}};
    for (const auto& [nome, valor] : valores)
        emitente_.at(QLatin1String(nome))->setText(*valor);
}

// Builds the ICMS page. The names of the edits are the column names of the tax row: abrirImposto
// reads its values by them, salvar sends them back by them, and CamposDaSituacao answers with
// them, so the spelling has to agree in all of these.
void TFormCTe::montarImposto()
{
    QFormLayout* f = formulario(QStringLiteral("CTe Normal|Imposto"), {});
    QWidget* pagina = f->parentWidget();
    situacao_ = new QComboBox(pagina);
    situacao_->setObjectName(QStringLiteral("cbSituacaoTributaria"));
    situacao_->addItems(ItensImpostoCTe);
    f->addRow(QStringLiteral("Situação tributária"), situacao_);
    const std::pair<const char*, const char*> valores[] = {
        {"vbc", "Base de cálculo"},           {"predbc", "% Redução BC"},
        {"picms", "Alíquota ICMS"},           {"vicms", "Valor ICMS"},
        {"vbcstret", "BC ST retido"},         {"vicmsstret", "ICMS ST retido"},
        {"picmsstret", "Alíquota ST retido"}, {"vcred", "Valor do crédito"}};
    for (const auto& [nome, legenda] : valores) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
        imposto_[QLatin1String(nome)] = e;
        f->addRow(QString::fromUtf8(legenda), e);
    }
    // The edits a situation takes are enabled; the others greyed.
    connect(situacao_, &QComboBox::currentIndexChanged, this, [this](int item) {
        // The item's position is turned into its situation code and the code into the names of the
        // edits it uses. Disabled edits keep their text, and salvar still sends it.
        const QStringList usados = EmissaoCTe::CamposDaSituacao(EmissaoCTe::CodigoSituacao(item));
        for (auto& [nome, e] : imposto_)
            e->setEnabled(usados.contains(nome));
    });
}

void TFormCTe::abrirImposto()
{
    const QString id = idDetalhe();
    // A CT-e without an id gives an empty row, which blanks the edits instead of leaving those of
    // the CT-e shown before.
    const LinhaSql r = id.isEmpty() ? LinhaSql() : emissao_->AbrirImposto(id);
    for (auto& [nome, e] : imposto_)
        e->setText(r.value(nome));
    const int item = EmissaoCTe::ItemSituacao(r.value(QStringLiteral("cst")));
    // Going through -1 makes sure that currentIndexChanged fires. If the new CT-e had the same
    // situation as the last one, setting the index directly would change nothing, and the handler
    // that enables the edits would not run.
    situacao_->setCurrentIndex(-1);
    // A row without a known situation takes the company's default, so the company has to be loaded
    // before this method is called, as Detalhar does.
    situacao_->setCurrentIndex(item < 0 ? emissao_->Configuracao.CstPadrao : item);
}

// Derives the colour and the icon of a list row from its authorisation text, both by way of the
// icon's name.
std::pair<QColor, QVariant> TFormCTe::estadoRegistro(const QString& autorizacao) const
{
    const QString icone = EmissaoCTe::IconeEstado(autorizacao);
    return {CorEstadoCTe(icone), icone};
}

QString TFormCTe::RespostaFormatada() const
{
    // Shown formatted from memory: no temporary file.
    QString saida;
    QXmlStreamReader leitor(ultimaResposta_);
    QXmlStreamWriter escritor(&saida);
    escritor.setAutoFormatting(true);
    while (!leitor.atEnd()) {
        leitor.readNext();
        // Blank text between elements is dropped so that the writer's own indentation is the only
        // one; copied along, it would mix with the line breaks the writer adds.
        if (!leitor.isWhitespace())
            escritor.writeCurrentToken(leitor);
    }
    // A reply that is not well-formed XML, an empty one included, is returned as it came, so an
    // error page or a plain message can still be read.
    return leitor.hasError() ? ultimaResposta_ : saida;
}

void TFormCTe::guardarResposta(const QString& resposta)
{
    ultimaResposta_ = resposta;
    resposta_->setPlainText(RespostaFormatada());
}

// Keeps the reply for the hidden diagnosis box, then tells the user, in green for success and
// yellow otherwise. The event is printed when both the reply calls for it and ImprimirEvento()
// agrees; the second is not evaluated unless the first holds.
void TFormCTe::mostrarResposta(const RespostaCTe& r)
{
    guardarResposta(r.resposta);
    MostrarMensagem(r.texto, r.titulo, QStringLiteral("OK"), {.cor = r.ok ? Verde : Amarelo});
    if (r.imprimirEvento && ImprimirEvento())
        componente_->ImprimirEvento();
}

// Hides the four panels without saving or clearing anything; asking about unsaved changes is up to
// the button that leads here.
void TFormCTe::sairPaineis()
{
    for (QFrame* p : {pnFiltro_, pnCancelamento_, pnConfiguracao_, pnDetalhe_})
        p->hide();
    grade_->setFocus();
}

void TFormCTe::gerar()
{
    // An open panel takes precedence over the list, since its CT-e is the one on view even when
    // another row has the focus.
    const QString recno = pnDetalhe_->isVisible() && !recnoDetalhe_.isEmpty() ? recnoDetalhe_ : RecnoAtual();
    if (recno.isEmpty())
        return;
    // Enviar is given just a recno, so what is typed in the panel can reach it only through the
    // stored row.
    if (pnDetalhe_->isVisible())
        salvar();
    const RespostaCTe r = emissao_->Enviar(recno, true);
    // Reopened before the messages, so the list already shows the new state behind them.
    AbrirRegistro(sql_);
    // The send loaded the row's company and its certificate: one near its end is told of here too.
    avisarVencimento();
    // A print failure is looked at only when the send succeeded: the CT-e is then authorised, and
    // the text has to say so, lest the user send it again.
    if (!r.ok)
        MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    else if (!r.erroImpressao.isEmpty())
        MostrarMensagem(NomeUsuario + QStringLiteral(", o CT-e foi autorizado, mas não foi impresso: ") +
                            r.erroImpressao,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    // Tested apart from the result above, so a file that could not be written is reported in
    // addition to the other message.
    if (!r.erroArquivo.isEmpty())
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", o XML do CT-e não foi gravado na pasta do sistema: ") +
                            r.erroArquivo,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
}

void TFormCTe::imprimir()
{
    if (!RecnoAtual().isEmpty())
        emissao_->Imprimir(RecnoAtual());
}

void TFormCTe::statusServico()
{
    // Asks on behalf of the company in column 2 of the focused row, or of the default company when
    // the list has no current row.
    const QString empresa =
        grade_->currentRow() >= 0 ? grade_->item(grade_->currentRow(), 2)->text() : EmpresaPadrao;
    // The company comes first because its settings are what the request runs with; if it cannot be
    // loaded, no request is made.
    const QString erro = emissao_->CarregarEmpresa(empresa);
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    const RespostaCTe r = emissao_->StatusServico();
    guardarResposta(r.resposta);
    MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo, .tempo = 30});
}

void TFormCTe::consultar()
{
    if (RecnoAtual().isEmpty())
        return;
    const RespostaCTe r = emissao_->Consultar(RecnoAtual());
    guardarResposta(r.resposta);
    MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    // Reopened so that a state changed by the consultation shows in the list.
    AbrirRegistro(sql_);
}

void TFormCTe::cancelar()
{
    if (grade_->rowCount() == 0 || RecnoAtual().isEmpty())
        return;
    // The reason is taken from the cancellation panel's text just as it was typed; what comes
    // back, accepted or not, is shown before the list is reopened.
    mostrarResposta(emissao_->Cancelar(RecnoAtual(), motivo_->toPlainText()));
    AbrirRegistro(sql_);
}

void TFormCTe::exportar()
{
    // Passes the list's own query, so the CT-e exported are those the current filter selects.
    exportarRegistro([this](const QString& pasta) { return emissao_->Exportar(sql_, pasta); });
}

void TFormCTe::excluir()
{
    const int l = grade_->currentRow();
    if (l < 0)
        return;
    // The text that goes with the release request names the CT-e by company and number, columns 2
    // and 6 of the list.
    const QString detalhe = QStringLiteral("excluído danfe do movimento [") + grade_->item(l, 2)->text() +
                            QLatin1Char(' ') + grade_->item(l, 6)->text() + QLatin1Char(']');
    // Without the release nothing is deleted. It is asked for on each deletion, after checking
    // that a row is current.
    if (!PedirLiberacao(QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"),
                        detalhe, true, Vermelho, 0, QString()))
        return;
    emissao_->ExcluirConhecimento(RecnoAtual());
    AbrirRegistro(sql_);
}

void TFormCTe::filtrar()
{
    // The values are positional: number, status, key, company, start and end. This is not the
    // order of the boxes on the panel, where the company comes before the key.
    FiltroCTe f{filtroNumero_->text().trimmed(), filtroStatus_->currentText(), filtroChave_->text().trimmed(),
                filtroEmpresa_->currentText(),   filtroInicio_->text(),        filtroFim_->text()};
    QString erro;
    const QString clausula = EmissaoCTe::ClausulaFiltro(f, erro);
    // The list and the panel stay as they are, so the criteria can be corrected; the focus goes to
    // the end of the period.
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        filtroFim_->setFocus();
        return;
    }
    // The clause is appended right after the table's name, so it has to bring its own "where" and
    // ordering.
    AbrirRegistro(QStringLiteral("select * from danfecte ") + clausula);
    sairPaineis();
}

void TFormCTe::Detalhar(const QString& recno)
{
    // Set first because everything below depends on it: idDetalhe() finds the CT-e's id by it, and
    // the grids and the tax page are read with that id.
    recnoDetalhe_ = recno;
    const ConhecimentoTela c = emissao_->LerConhecimento(recno);
    for (const CampoDetalheCTe& campo : CamposDetalheCTe())
        DefinirTexto(campos_.at(QString::fromLatin1(campo.nome)), c.*campo.membro);
    auto* indicador = static_cast<QComboBox*>(campos_.at(QStringLiteral("cbIndicadorTomador")));
    // The stored value is a single digit while the items are whole phrases, so DefinirTexto finds
    // no match and the position is set by hand: "1" gives 0, "2" gives 1, and anything else, the
    // empty value of a new CT-e included, gives 2, the non-contributor.
    indicador->setCurrentIndex(c.indicadortomador == QLatin1String("1")   ? 0
                               : c.indicadortomador == QLatin1String("2") ? 1
                                                                          : 2);
    // The defaults go in after the general filling, which would overwrite them, and before the
    // company is loaded from its field just below.
    if (recno.isEmpty()) {
        DefinirTexto(campos_.at(QStringLiteral("empresa")), EmpresaPadrao);
        DefinirTexto(campos_.at(QStringLiteral("modalidade")), QStringLiteral("Rodoviário"));
    }
    // The company's settings give the ICMS row its default situation.
    const QString erro = emissao_->CarregarEmpresa(TextoDe(campos_.at(QStringLiteral("empresa"))));
    if (!erro.isEmpty())
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    else
        avisarVencimento();
    mostrarEmitente();
    // Marks and the grid in use belong to the CT-e shown before; kept, they would make this one
    // look edited or point the two document buttons at a grid nobody has entered yet.
    alteradas_.clear();
    documento_ = nullptr;
    gravarDocumento_->setEnabled(false);
    excluirDocumento_->setEnabled(false);
    abrirDetalhes();
    abrirImposto();
    // The panel opens on its first pages.
    const std::pair<const char*, const char*> inicio[] = {{"", "Dados"},
                                                          {"Dados", "Dados|Dados CTe"},
                                                          {"Rodoviário", "Rodoviário|Dados Gerais"},
                                                          {"CTe Normal", "CTe Normal|Inf. Carga"},
                                                          {"Observações", "Observações|Contribuinte"}};
    // The first name is the tab widget's key in abas_, with "" for the outer one, and the second
    // the page to bring forward. Both are looked up with at(), so they have to name pages that
    // montarDetalhe has built.
    for (const auto& [abas, caminho] : inicio)
        abas_.at(QString::fromUtf8(abas))->setCurrentWidget(paginas_.at(QString::fromUtf8(caminho)));
    // The snapshot is taken after the fields, the defaults and the tax page are filled. Taken
    // earlier, it would differ from the panel at once, and leaving an untouched CT-e would ask to
    // save.
    abertos_ = textosDetalhe();
    pnDetalhe_->show();
}

// The panel's contents as one list in a fixed order, so two snapshots can be compared with !=. The
// grids are not part of it; their edits are tracked in alteradas_.
QStringList TFormCTe::textosDetalhe() const
{
    QStringList t;
    for (const CampoDetalheCTe& campo : CamposDetalheCTe())
        t << TextoDe(campos_.at(QString::fromLatin1(campo.nome)));
    for (const auto& [nome, e] : imposto_)
        t << e->text();
    t << QString::number(situacao_->currentIndex());
    return t;
}

// Translates the panel's recno into the id_cte that the detail rows hang on. It is queried on each
// call, so the id is found as soon as the first save has stored it. The result is empty for a new
// CT-e or when the row is gone.
QString TFormCTe::idDetalhe() const
{
    if (recnoDetalhe_.isEmpty())
        return {};
    const auto l = LinhasSql(*ConexaoRede(), QStringLiteral("select id_cte from danfecte where recno=") +
                                                 ColocarAspas(recnoDetalhe_));
    return l.empty() ? QString() : l.front().value(QStringLiteral("id_cte"));
}

// One filter serves the list, the detail grids and some of the fields. It sorts by event type
// first, double click, focus and key press, and then by the object concerned. True uses the event
// up; false lets the widget handle it as usual.
bool TFormCTe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering a party field drops the customers' trade names down under it; a choice moves on to
    // the next party, the last to the taker's kind.
    // A double click on the emission or on the reference's date or key stamps the emission now.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        for (const char* nome : {"emissao", "dataemissreferenciada", "chv_cte_complementar"})
            if (objeto == campos_.at(QLatin1String(nome)))
                static_cast<QLineEdit*>(campos_.at(QStringLiteral("emissao")))
                    ->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        // Entering a grid of the documents page (or the cargo quantities, which stand for the
        // referenced documents there) points the page's two buttons at it.
        for (const DetalheCTe& d : DetalhesCTe()) {
            const QString nome = NomeGradeCTe(d);
            const auto g = grades_.find(nome);
            // Passes over grids that are not built, grids other than the one entered, and grids
            // that neither belong to the documents page nor are the cargo quantities.
            if (g == grades_.end() || objeto != g->second ||
                (!d.documento && nome != QLatin1String("detalhecarga")))
                continue;
            documento_ = d.documento ? &d : DetalheCTePorGrade(QStringLiteral("notareferencia"));
            gravarDocumento_->setEnabled(true);
            excluirDocumento_->setEnabled(true);
            return false;
        }
        static const char* const partes[] = {"fantasiatomador",   "fantasiaremetente",    "fantasiaexpedidor",
                                             "fantasiarecebedor", "fantasiadestinatario", "tipotomador"};
        // Five party fields and one final target: the loop stops before the last entry, so
        // `partes[i + 1]` exists. From fantasiadestinatario, at 4, the choice moves on to
        // tipotomador, at 5.
        for (size_t i = 0; i + 1 < std::size(partes); ++i) {
            auto* campo = campos_.at(QLatin1String(partes[i]));
            if (objeto != campo)
                continue;
            // The field's lower left corner in screen coordinates, where the list drops down. The
            // list is as wide as the field but at least 250: a field of 180 gets 250, one of 400
            // gets 400.
            const QPoint baixo = campo->mapToGlobal(QPoint(0, campo->height()));
            try {
                AbrirComboF3(QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("fantasia"),
                             {}, std::max(campo->width(), 250), baixo.x(), baixo.y(), campo->height() * 10,
                             campo, true, CampoAlvo{}, campo->font().pointSize(),
                             campos_.at(QLatin1String(partes[i + 1])), {}, {}, nullptr, true);
            } catch (const SilentAbort&) {
                // The list is open (or told why not): the entering ends here.
            }
        }
        return false;
    }
    // What follows handles keys alone.
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Enter in the collection orders and insurance grids moves right; past the last column it
    // returns to the first and writes the grid's rows.
    for (const char* nome : {"ordemcoleta", "seguro"}) {
        const auto it = grades_.find(QLatin1String(nome));
        QTableWidget* g = it == grades_.end() ? nullptr : it->second;
        if (!g || objeto != g || (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
            g->currentRow() < 0)
            continue;
        // With four columns, 0 to 3, Enter goes from 1 to 2 and from 2 to 3; at 3 the branch below
        // is taken and the cursor returns to column 1, the first visible one.
        if (g->currentColumn() < g->columnCount() - 1) {
            g->setCurrentCell(g->currentRow(), g->currentColumn() + 1);
        } else {
            // The row is remembered because gravarGrade reads the grid again and leaves the cursor
            // on the first row. The lower of it and the last row is used afterwards, in case fewer
            // rows came back.
            const int linha = g->currentRow();
            // An unedited grid is not written, so stepping through the cells with Enter does not
            // touch the database.
            if (alteradas_.count(QLatin1String(nome)))
                tratar([this, nome] { gravarGrade(*DetalheCTePorGrade(QLatin1String(nome)), false); });
            g->setCurrentCell(std::min(linha, g->rowCount() - 1), 1);
        }
        return true;
    }
    // F3 on the insurer's column of the insurance grid picks a supplier by trade name.
    if (auto* seguro = grades_.count(QStringLiteral("seguro")) ? grades_.at(QStringLiteral("seguro")) : nullptr;
        seguro && objeto == seguro) {
        // The column is recognised by its caption, so the text compared below has to stay
        // identical to the title in the grid's description, the "[F3]" included.
        const int coluna = seguro->currentColumn(), linha = seguro->currentRow();
        if (tecla->key() != Qt::Key_F3 || linha < 0 ||
            seguro->horizontalHeaderItem(coluna)->text() != QStringLiteral("Nome da Seguradora [F3]"))
            return false;
        try {
            const QString escolhido =
                AbrirAjudaF3(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("Fantasia"),
                             QStringLiteral("cgc"), {}, QStringLiteral("Relação de Fornecedores"), 250, 120,
                             0, 400, {}, QStringLiteral("Fantasia"), {}, seguro, {}, true, {}, {});
            // Putting in a new item counts as an edit of the grid, so the chosen insurer is
            // written with the next save.
            if (!escolhido.isEmpty())
                seguro->setItem(linha, coluna, new QTableWidgetItem(escolhido));
        } catch (const std::exception&) {
        }
        return true;
    }
    // In the list, the company and the nature are picked with F3 on their cells; the company only so.
    if (objeto == grade_) {
        const int linha = grade_->currentRow();
        // Enter moves one column right; past the last one it returns to the first.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && linha >= 0) {
            const int coluna = grade_->currentColumn() + 1;
            grade_->setCurrentCell(linha, coluna < grade_->columnCount() ? coluna : 1);
            return true;
        }
        // value() gives an empty name for a position outside the table, which the next test treats
        // like any other column without F3.
        const QString coluna = TelaCTe.colunas.value(grade_->currentColumn());
        if (linha < 0 || (coluna != QLatin1String("empresa") && coluna != QLatin1String("natureza")))
            return false;
        const bool empresaLista = coluna == QLatin1String("empresa");
        if (tecla->key() == Qt::Key_F3) {
            const QString escolhido = ProcurarEmpresaOuNaturezaCTe(empresaLista, grade_);
            // Setting the text fires itemChanged, and the constructor's handler checks and stores
            // the choice; nothing more has to be done here.
            if (!escolhido.isEmpty())
                grade_->item(linha, grade_->currentColumn())->setText(escolhido);
            // The key is used up and the focus moves one column right.
            grade_->setCurrentCell(linha, std::min(grade_->currentColumn() + 1, grade_->columnCount() - 1));
            grade_->setFocus();
            return true;
        }
        // In the company's column typing is refused; in the nature's the key goes on, so a nature
        // can be typed as well as picked.
        return empresaLista && RecusarDigitacaoEmpresaCTe(tecla);
    }
    if (objeto != campos_.at(QStringLiteral("empresa")) && objeto != campos_.at(QStringLiteral("natureza")))
        return false;
    auto* campo = static_cast<QLineEdit*>(objeto);
    const bool empresa = objeto == campos_.at(QStringLiteral("empresa"));
    if (tecla->key() == Qt::Key_F3) {
        ProcurarEmpresaOuNaturezaCTe(empresa, campo);
        campo->setFocus();
        return true;
    }
    return empresa && RecusarDigitacaoEmpresaCTe(tecla);
}

// The key by which a grid's rows are read. A grid without a parent uses the CT-e's id. A dependent
// one takes `campoPai` from its parent's current row: with the third row current, that is entry 2
// of the parent's rows in linhasGrade_. The result is empty when no row is current or when the
// current one was added on the screen and is not stored yet.
QString TFormCTe::chaveGrade(const DetalheCTe& d) const
{
    if (!d.pai)
        return idDetalhe();
    const QString pai = QLatin1String(d.pai);
    const int l = grades_.at(pai)->currentRow();
    const auto it = linhasGrade_.find(pai);
    if (l < 0 || it == linhasGrade_.end() || l >= int(it->second.size()))
        return {};
    return it->second[size_t(l)].value(QLatin1String(d.campoPai));
}

void TFormCTe::carregarGrade(const DetalheCTe& d)
{
    const QString nome = NomeGradeCTe(d);
    QTableWidget* g = grades_.at(nome);
    const QString chave = chaveGrade(d);
    // The rows are kept as read, beside the cells, because a dependent grid may need a field that
    // is not among the visible columns.
    auto& linhas = linhasGrade_[nome];
    // Without a key the grid is emptied and not queried, so the rows of another parent do not stay
    // behind.
    linhas = chave.isEmpty() ? std::vector<LinhaSql>{} : LinhasDetalheCTe(*ConexaoRede(), d, chave);
    // While the grid is filled its signals are held back. Otherwise itemChanged would mark it as
    // edited just for being loaded, and each change of the current cell would reload the dependent
    // grids.
    const QSignalBlocker bloqueio(g);
    g->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(linhas[size_t(i)].value(QStringLiteral("recno"))));
        for (int c = 0; c < d.colunas.size(); ++c)
            g->setItem(i, c + 1,
                       new QTableWidgetItem(TextoLinhaDetalheCTe(d.colunas[c], linhas[size_t(i)].value(d.colunas[c]))));
    }
    // A grid with rows gets its first one as current, so the grids that follow it have a parent to
    // take their key from.
    if (!linhas.empty())
        g->setCurrentCell(0, 1);
    // Called directly because the signal that normally does it is blocked here, and also when the
    // grid is empty, so that the dependent grids are emptied too.
    carregarFilhas(d);
}

// Reloads the grids that name this one as parent. carregarGrade calls back here, so the reload
// runs down the whole chain and ends at a grid nobody follows; the parents in the descriptions
// must not form a circle.
void TFormCTe::carregarFilhas(const DetalheCTe& pai)
{
    for (const DetalheCTe& d : DetalhesCTe())
        if (d.pai && NomeGradeCTe(pai) == QLatin1String(d.pai))
            carregarGrade(d);
}

// Starts from the grids without a parent; the others are reached from there, and loading them here
// as well would query them twice.
void TFormCTe::abrirDetalhes()
{
    for (const DetalheCTe& d : DetalhesCTe())
        if (!d.pai)
            carregarGrade(d);
}

// Saves the open panel in a set order: the edited grids, the CT-e itself, then its tax row. A
// refusal at one of the first two steps ends the save there, with the message already shown. Does
// nothing when the panel is closed.
void TFormCTe::salvar()
{
    if (!pnDetalhe_->isVisible())
        return;
    // The typed detail rows first: a refused one stops the save.
    for (const DetalheCTe& d : DetalhesCTe())
        if (alteradas_.count(NomeGradeCTe(d)) && !gravarGrade(d, false))
            return;
    ConhecimentoTela c;
    c.recno = recnoDetalhe_;
    for (const CampoDetalheCTe& campo : CamposDetalheCTe())
        c.*campo.membro = TextoDe(campos_.at(QString::fromLatin1(campo.nome)));
    // The box shows a phrase but the value is its digit: "2 - CONTRIBUINTE ISENTO IE" becomes "2".
    // Detalhar makes the way back.
    c.indicadortomador = c.indicadortomador.left(1);
    // Has to be noted before the write, because GravarConhecimento fills in c.recno for a new CT-e
    // and the test would then always be false.
    const bool novo = c.recno.isEmpty();
    const QString erro = emissao_->GravarConhecimento(c);
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    // Takes over the recno of a new CT-e before idDetalhe() is called below, which would find no
    // id without it.
    recnoDetalhe_ = c.recno;
    // The ICMS page is typed on a new CT-e too: its row is written with the CT-e's first save.
    LinhaSql valores;
    for (auto& [nome, e] : imposto_)
        valores.insert(nome, e->text());
    emissao_->GravarImposto(idDetalhe(), situacao_->currentIndex(), valores);
    AbrirRegistro(sql_);
    // A fresh snapshot, so leaving the panel right after saving does not ask about changes already
    // stored.
    abertos_ = textosDetalhe();
    // A new CT-e is opened again under its recno, which loads the grids with its id. A CT-e that
    // was already stored just gets the notice.
    if (novo)
        Detalhar(c.recno);
    else
        MostrarMensagem(NomeUsuario + QStringLiteral(", alterações foram salvas!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
}

// Opens the settings on the company of the list's focused row, or on the default one. The name is
// matched without regard to case; if it is not in the box, the company selected there before
// stays.
void TFormCTe::configurar()
{
    const QString empresa =
        grade_->currentRow() >= 0 ? grade_->item(grade_->currentRow(), 2)->text() : EmpresaPadrao;
    const int i = cbEmpresa_->findText(empresa, Qt::MatchFixedString);
    if (i >= 0)
        cbEmpresa_->setCurrentIndex(i);
    // A company whose registry lacks what the CT-e needs has been told of; the panel stays shut.
    if (cbEmpresa_->currentIndex() >= 0 && !carregarEmpresa(cbEmpresa_->currentText()))
        return;
    pgConfig_->setCurrentIndex(0);
    pnConfiguracao_->show();
    configuracao_.at(QStringLiteral("edtNumSerie"))->setFocus();
}

// Loads a company into emissao_ and shows its settings in the panel. False means that loading
// failed and the user has been told, with the panel's widgets left as they were.
bool TFormCTe::carregarEmpresa(const QString& empresa)
{
    // The serial number the panel shows stays in force for a company without one of its own.
    emissao_->Configuracao.NumSerie =
        static_cast<QLineEdit*>(configuracao_.at(QStringLiteral("edtNumSerie")))->text().trimmed();
    const QString erro = emissao_->CarregarEmpresa(empresa);
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return false;
    }
    mostrarEmitente();
    const ConfiguracaoCTeTela& c = emissao_->Configuracao;
    // The three helpers cast without a check, so each name has to belong to a widget of the kind
    // that montarConfiguracao gave it.
    auto texto = [&](const char* nome, const QString& v) {
        static_cast<QLineEdit*>(configuracao_.at(QString::fromLatin1(nome)))->setText(v);
    };
    auto indice = [&](const char* nome, int v) {
        static_cast<QComboBox*>(configuracao_.at(QString::fromLatin1(nome)))->setCurrentIndex(v);
    };
    auto marca = [&](const char* nome, bool v) {
        static_cast<QCheckBox*>(configuracao_.at(QString::fromLatin1(nome)))->setChecked(v);
    };
    // A company without a serial number of its own keeps the one the panel shows.
    auto* numSerie = static_cast<QLineEdit*>(configuracao_.at(QStringLiteral("edtNumSerie")));
    if (!c.NumSerie.trimmed().isEmpty())
        numSerie->setText(c.NumSerie);
    texto("edtPathSchemas", c.PathSchemas);
    texto("edtLogoMarca", c.LogoMarca);
    texto("EdtMotivoContingencia", c.MotivoContingencia);
    texto("EdtDataHoraContingencia", c.DataHoraContingencia);
    texto("edtProxyHost", c.ProxyHost);
    texto("edtProxyPorta", c.ProxyPorta);
    texto("edtProxyUser", c.ProxyUser);
    texto("edtProxySenha", c.ProxyPass);
    texto("edtSmtpHost", c.SmtpHost);
    texto("edtSmtpPort", c.SmtpPort);
    texto("edtSmtpUser", c.SmtpUser);
    texto("edtSmtpPass", c.SmtpPass);
    texto("edtEmailAssunto", c.Assunto);
    texto("edtPathLogs", c.PathSalvar);
    static_cast<QPlainTextEdit*>(configuracao_.at(QStringLiteral("mmEmailMsg")))->setPlainText(c.Mensagem);
    // These are positions in the lists of montarConfiguracao, and gravarConfiguracao reads them
    // back the same way.
    indice("CbImpostoConfig", c.CstPadrao);
    indice("cbVersaoDF", c.VersaoDF);
    indice("rgTipoDACTe", c.DACTE);
    indice("rgFormaEmissao", c.FormaEmissao);
    indice("rgTipoAmb", c.Ambiente);
    marca("ckSalvar", c.Salvar);
    marca("CkSincrono", c.Sincrono);
    marca("ckExpandirLogo", c.ExpandirLogo);
    marca("ckVisualizar", c.Visualizar);
    marca("cbEmailSSL", c.SSL);
    const QDateTime validade = emissao_->ValidadeCertificado;
    // Without a loaded certificate the date is invalid, and the box is blanked so as not to show
    // that of another company.
    texto("EdtValidadeCertificado",
          validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yy")) : QString());
    // A missing certificate is a warning and not a failure: the result is still true, so
    // configurar() opens the panel on the page where the serial number is entered.
    if (numSerie->text().trimmed().isEmpty())
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", nenhum certificado foi informado, vá em configuração em "
                                           "seguida na aba de certificado!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    avisarVencimento();
    return true;
}

// Shared by sending, opening a CT-e and loading a company, each of which loads a certificate just
// before. CertificadoCTeVencendo decides, from the expiry and today's date, whether a warning is
// due.
void TFormCTe::avisarVencimento()
{
    const QDateTime validade = emissao_->ValidadeCertificado;
    if (CertificadoCTeVencendo(validade, QDate::currentDate()))
        MostrarMensagem(
            NomeUsuario +
                QStringLiteral(", Verifique o vencimento do certificado selecionado! Em breve ele irá "
                               "vencer, validade para a data ") +
                validade.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char('.'),
            QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
}

// Gathers the whole panel into a new ConfiguracaoCTeTela and writes it for the selected company. A
// setting that is not copied here would be saved with its default value, so a new widget needs a
// line here and one in carregarEmpresa.
void TFormCTe::gravarConfiguracao()
{
    if (cbEmpresa_->currentIndex() < 0) {
        MostrarMensagem(NomeUsuario + QStringLiteral(", selecione uma empresa!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    auto texto = [&](const char* nome) { return TextoDe(configuracao_.at(QString::fromLatin1(nome))); };
    auto indice = [&](const char* nome) {
        return static_cast<QComboBox*>(configuracao_.at(QString::fromLatin1(nome)))->currentIndex();
    };
    auto marca = [&](const char* nome) {
        return static_cast<QCheckBox*>(configuracao_.at(QString::fromLatin1(nome)))->isChecked();
    };
    ConfiguracaoCTeTela c;
    c.NumSerie = texto("edtNumSerie");
    c.PathSchemas = texto("edtPathSchemas");
    c.LogoMarca = texto("edtLogoMarca");
    c.MotivoContingencia = texto("EdtMotivoContingencia");
    c.DataHoraContingencia = texto("EdtDataHoraContingencia");
    c.ProxyHost = texto("edtProxyHost");
    c.ProxyPorta = texto("edtProxyPorta");
    c.ProxyUser = texto("edtProxyUser");
    c.ProxyPass = texto("edtProxySenha");
    c.SmtpHost = texto("edtSmtpHost");
    c.SmtpPort = texto("edtSmtpPort");
    c.SmtpUser = texto("edtSmtpUser");
    c.SmtpPass = texto("edtSmtpPass");
    c.Assunto = texto("edtEmailAssunto");
    // The box is read-only, so this passes on the folder that carregarEmpresa put there.
    c.PathSalvar = texto("edtPathLogs");
    c.Mensagem = texto("mmEmailMsg");
    c.CstPadrao = indice("CbImpostoConfig");
    c.VersaoDF = indice("cbVersaoDF");
    c.DACTE = indice("rgTipoDACTe");
    c.FormaEmissao = indice("rgFormaEmissao");
    c.Ambiente = indice("rgTipoAmb");
    c.Salvar = marca("ckSalvar");
    c.Sincrono = marca("CkSincrono");
    c.ExpandirLogo = marca("ckExpandirLogo");
    c.Visualizar = marca("ckVisualizar");
    c.SSL = marca("cbEmailSSL");
    // An empty box is accepted, as the contingency time is optional. Otherwise the text has to fit
    // the format in full: one without the seconds is refused, and nothing is written.
    if (!c.DataHoraContingencia.trimmed().isEmpty() &&
        !QDateTime::fromString(c.DataHoraContingencia.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"))
             .isValid()) {
        MostrarMensagem(NomeUsuario + QStringLiteral(", data e hora da contingência inválida!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    // A failed write is thrown, and the button runs this method under tratar(). Just the file is
    // written: the settings emissao_ is working with are not replaced here.
    if (!GravarConfiguracaoCTe(emissao_->ArquivoConfiguracao, cbEmpresa_->currentText(), c))
        throw std::runtime_error("Não foi possível gravar " + emissao_->ArquivoConfiguracao.toStdString());
    MostrarMensagem(NomeUsuario + QStringLiteral(", configurações salvas!"), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
}

// Makes the screen known by name together with a function that creates it. The certificate reader
// is captured by value, so it outlives this call and each screen created later gets its own copy.
void RegistrarJanelasCTe(LeitorCertificadoCTe certificado)
{
    RegistrarTelaTransporte(
        QStringLiteral("TFormCTe"), [certificado] { return new TFormCTe(certificado); }, true);
}
