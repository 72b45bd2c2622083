#include "registries/ui/companies/tabela_empresa.h"

#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "registries/companies/empresa_regras.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cores_grade.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

OpcoesCadastro OpcoesEmpresa()
{
    OpcoesCadastro o;
    o.tabela = "empresa";
    o.campoNome = "descricao";
    o.campoCodigo = "id_empresa";
    o.titulo = " Tabela de Empresas do Grupo";
    o.direitoIncluir = "EmpresaIncluir";
    o.direitoAlterar = "EmpresaAlterar";
    o.direitoExcluir = "EmpresaExcluir";
    o.perguntaEditar = OpcoesCadastro::PerguntaEditar::Nunca;
    o.mensagemSemDireitoAlterar = " você não tem direito a alterar esta tabela, operação Abortada !!!";
    o.perguntaExclusao = ", Deseja Excluir este Registro ?";
    o.sempreConfirmarExclusao = true;
    o.mensagemExcluirVazio = ", Impossível Excluir, Arquivo Vazio !!!";
    o.tituloExcluirVazio = "Erro";
    o.tipoExcluirVazio = "ERRO";
    o.ordemPorTitulo = false;
    o.maiusculas = true;
    o.teclasAlt = "E";
    o.tabSaiDaGrade = false;
    o.corTitulos = QColor(0, 0, 128);
    // Esc leaves whatever the row's state: the window itself insists on one company at least.
    o.esc = OpcoesCadastro::Esc::Sempre;
    return o;
}

// A deactivated company is drawn in red, bold, italic and struck out; the rows alternate white
// and light green; the focused cell is yellow.
class CoresGradeEmpresa : public CoresGrade
{
public:
    CoresGradeEmpresa(QObject* parent, std::function<bool(int)> inativa)
        : CoresGrade(parent, inativa, {}), inativa_(std::move(inativa))
    {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
        const bool focada = grade && grade->hasFocus() && grade->currentIndex() == index;
        CoresCelulaCadastro c;
        c.fundo = (index.row() + 1) % 2 == 0 ? QColor(193, 255, 193) : QColor(Qt::white);
        c.fonte = inativa_(index.row()) ? QColor(Qt::red) : QColor(Qt::black);
        if (focada) {
            c.fundo = Qt::yellow;
            c.fonte = Qt::black;
        }
        pintar(painter, option, index, c, focada);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        CoresGrade::initStyleOption(option, index);
        if (inativa_(index.row())) {
            option->font.setBold(true);
            option->font.setItalic(true);
            option->font.setStrikeOut(true);
        }
    }

private:
    std::function<bool(int)> inativa_;
};

} // namespace

TTabelaEmpresa::TTabelaEmpresa(QWidget* parent) : TCadastroBase(OpcoesEmpresa(), parent)
{
    setObjectName("TabelaEmpresa");
    for (QWidget* b :
         {static_cast<QWidget*>(BtBusca), static_cast<QWidget*>(BtFiltro), static_cast<QWidget*>(BtImprimir),
          static_cast<QWidget*>(BtMalaDireta), static_cast<QWidget*>(ListaEmail)})
        b->hide();
    // The company window's own captions and hints; the bar's Alt keys stay the window's (Alt+E).
    const struct
    {
        QPushButton* botao;
        const char* legenda;
        const char* dica;
    } botoes[] = {
        {BtExcluir, "&Excluir", "Excluir Registro ( Alt + E )"},
        {BtIncluir, "&Incluir", "Incluir Novo ( Insert )"},
        {BtGravar, "Salvar", "Salvar registro ( Alt +S )"},
        {BtEditar, "&Editar", "Editar ou alterar dados"},
        {BtSaida, "( Esc )", "Saída"},
    };
    for (const auto& b : botoes) {
        b.botao->setText(QString::fromUtf8(b.legenda));
        b.botao->setShortcut({});
        b.botao->setToolTip(QString::fromUtf8(b.dica));
    }
    // Its state texts are written and never seen: the status bar is hidden.
    Status->hide();
    abrir();
    montarPaginas();
    // Enter in the telephone is the window's own: it saves (the other boxes move on).
    if (QLineEdit* fone = campoPagina("telefone"))
        fone->setProperty("enterProprio", true);
    Scroll();
    if (auto* modelo = qobject_cast<DatasetModel*>(DbgPrincipal->model()))
        modelo->setColumns({"recno", "descricao", "fantasia", "razaosocial", "cnpj", "cga", "ativo"},
                           {"Recno / Id", "Nome Empresa", "Fantasia", "Razão Social",
                            "CNPJ (use ponto e barra)", "CGA", "Ativo (S/N)"});
    DbgPrincipal->setItemDelegate(new CoresGradeEmpresa(DbgPrincipal, [this](int linha) {
        Field* ativo = principal().findField("ativo");
        return ativo && principal().rawAt(linha, ativo->index()).value_or(QString()) == "N";
    }));
    observarPrincipal(&escolhas_, [this](const DatasetChange& m) {
        if (m.kind == DatasetChange::Kind::Reset || m.kind == DatasetChange::Kind::CurrentChanged ||
            m.kind == DatasetChange::Kind::RowChanged)
            mostrarEscolhas();
    });
    // The counters row is saved with the company row.
    connect(BtGravar, &QPushButton::clicked, this, [this] {
        try {
            GravarNumeracao();
        } catch (const SilentAbort&) {
        }
    });
    mostrarPagina("Nota Eletrônica, Nota consumidor, Sat, Sintegra, Sped e DMS");
    setWindowTitle(" Tabela de Empresas do Grupo ( Total = " + QString::number(principal().recordCount()) +
                   " )");
}

void TTabelaEmpresa::PreencherPadroes(Dataset& ds)
{
    ds.fieldByName("ativo").setAsString("S");
}

void TTabelaEmpresa::VerificarAntesGravar(Dataset& ds)
{
    if (const auto recusa = VerificarEmpresa(ds)) {
        if (!recusa->pagina.isEmpty())
            mostrarPagina(recusa->pagina);
        QLineEdit* foco = recusa->pagina.isEmpty() ? nullptr : campoPagina(recusa->campo);
        recusar(recusa->mensagem.startsWith(", ") ? recusa->mensagem.mid(2) : recusa->mensagem, foco,
                foco ? QString() : recusa->campo, recusa->tipo);
    }
    MostrarDescricaoEstado();
    // The service passwords typed now replace the stored ones, kept encrypted.
    for (const auto& [edit, coluna] :
         {std::pair{EdSenhaFarmacia, "farmaciasenha"}, {EdSenhaIfood, "ifood_pass"}}) {
        if (!edit || edit->text().isEmpty())
            continue;
        const QString protegida = ProtegerSenhaCertificado(edit->text());
        if (protegida.isEmpty())
            recusar("não foi possível proteger a senha na pasta do sistema, ela não foi gravada !!!", edit,
                    {}, "ERRO");
        ds.fieldByName(coluna).setAsString(protegida);
    }
    BaixarTabelasIbptEmpresa(ds.fieldByName("siglaestado").asString());
    novo_ = ds.state() == Dataset::State::Insert;
    nomeNovo_ = ds.fieldByName("descricao").asString();
}

void TTabelaEmpresa::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    const QString antigo = novo_ ? QString() : nomeAntigo.trimmed();
    if (!novo_ && antigo == nomeNovo_)
        return;
    renomearTudoOuNada("a empresa", antigo, nomeNovo_, [&] { RenomearEmpresa(antigo, nomeNovo_); });
    // This workstation's own database takes no part in the shared transaction: it follows last.
    RenomearEmpresaLocal(antigo, nomeNovo_);
}

void TTabelaEmpresa::VerificarExclusao()
{
    const QString motivo = VerificarExclusaoEmpresa(principal().fieldByName("descricao").asString());
    if (!motivo.isEmpty()) {
        MostrarMensagem(NomeUsuario + motivo, "Atenção", "OK", {.cor = Amarelo, .foco = DbgPrincipal});
        Abort();
    }
}

void TTabelaEmpresa::Scroll()
{
    lerNumeracao();
    MostrarDescricaoEstado();
    mostrarEscolhas();
}

void TTabelaEmpresa::MostrarDescricaoEstado()
{
    if (!LbDescricaoEstado)
        return;
    const QString sigla = principal().active() && !principal().isEmpty()
                              ? principal().fieldByName("siglaestado").asString().trimmed()
                              : QString();
    LbDescricaoEstado->setText(sigla.isEmpty()
                                   ? QString()
                                   : BuscarCampo("estado", &QvDbGlobal().Rede, "codigo", sigla, "descricao"));
}

void TTabelaEmpresa::SiglaEstadoF3()
{
    if (!principal().active() || principal().isEmpty() || !PedirEdicao())
        return;
    const QString codigo = AbrirAjudaF3("estado", "rede", "Codigo", "Descricao", {}, "Relação de Estados", 60,
                                        250, 0, 350, {}, "Codigo", {}, nullptr, {}, true, {}, {});
    if (codigo.trimmed().isEmpty())
        return;
    if (QLineEdit* campo = campoPagina("siglaestado"))
        campo->setModified(false);
    principal().fieldByName("siglaestado").setAsString(codigo.trimmed().toUpper());
    MostrarDescricaoEstado();
}

bool TTabelaEmpresa::RotuloEstadoClick()
{
    if (!TemDireito("estadover", false)) {
        MostrarMensagem(
            NomeUsuario +
                ", você não tem direito a ver a tabela de estado. Solicite acesso ao seu Supervisor !!!",
            "Atenção", "Erro", {.cor = Vermelho});
        return false;
    }
    AbrirCadastroTabela("estado", "M", {}, campoPagina("siglaestado"));
    MostrarDescricaoEstado();
    return true;
}

bool TTabelaEmpresa::eventFilter(QObject* objeto, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && objeto == RotuloEstado) {
        try {
            RotuloEstadoClick();
        } catch (const SilentAbort&) {
        }
        return true;
    }
    // The pharmacy programme's payment is chosen from the payment methods as the field is entered.
    if (event->type() == QEvent::FocusIn && objeto == CbFarmaciaPagamento && CbFarmaciaPagamento->count() > 1)
        CbFarmaciaPagamento->showPopup();
    return TCadastroBase::eventFilter(objeto, event);
}

bool TTabelaEmpresa::TeclaCadastro(QObject* objeto, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (objeto == DbgPrincipal && enter && event->modifiers() == Qt::NoModifier && DbgPrincipal->model()) {
        // From the CNPJ the state registration follows on its page; at the last column the cell
        // stays: the company's pages are many, none of them the next step.
        const QModelIndex i = DbgPrincipal->currentIndex();
        if (i.isValid() && DbgPrincipal->nomeCampo(i.column()).compare("cnpj", Qt::CaseInsensitive) == 0) {
            mostrarPagina("Nota Eletrônica, Nota consumidor, Sat, Sintegra, Sped e DMS");
            if (QLineEdit* ie = campoPagina("inscricaoestadual"))
                ie->setFocus();
            return true;
        }
        return i.isValid() && i.column() + 1 >= DbgPrincipal->model()->columnCount();
    }
    // Enter in the telephone, the last of the fiscal boxes, saves the company and goes back to
    // the list's first column.
    if (enter && event->modifiers() == Qt::NoModifier && objeto == campoPagina("telefone")) {
        lerCampos();
        GravarClick();
        if (DbgPrincipal->model() && DbgPrincipal->currentIndex().isValid())
            DbgPrincipal->setCurrentIndex(DbgPrincipal->model()->index(DbgPrincipal->currentIndex().row(), 0));
        DbgPrincipal->setFocus();
        return true;
    }
    if (event->key() != Qt::Key_F3 || objeto != campoPagina("siglaestado"))
        return false;
    try {
        SiglaEstadoF3();
    } catch (const SilentAbort&) {
    }
    return true;
}

bool TTabelaEmpresa::podeAlterarLogo()
{
    if (!principal().active() || principal().isEmpty())
        return false;
    if (BtEditar->isEnabled())
        return true;
    MostrarMensagem(NomeUsuario + opcoes().mensagemSemDireitoAlterar, "Atenção", "OK",
                    {.cor = Vermelho, .foco = DbgPrincipal});
    return false;
}

void TTabelaEmpresa::LocalizarImagem(const QString& arquivo)
{
    if (!podeAlterarLogo())
        return;
    const QString motivo =
        GravarLogoEmpresa(principal().fieldByName("recno").asString(),
                          principal().fieldByName("descricao").asString(), QImage(arquivo));
    if (!motivo.isEmpty())
        MostrarMensagem(NomeUsuario + motivo, "Atenção", "OK", {.cor = Vermelho});
}

void TTabelaEmpresa::ApagarLogomarca()
{
    if (!podeAlterarLogo())
        return;
    // Erasing the logo saves the company as any change does: its checks and its log line.
    DbgEnter(DbgPrincipal);
    if (!PedirEdicao(true))
        return;
    principal().fieldByName("logomarca").clear();
    GravarClick();
}

void TTabelaEmpresa::DefinirCertificadoClick()
{
    if (!principal().active() || principal().isEmpty() || !BtEditar->isEnabled())
        return;
    showMinimized();
    const auto restaurar = qScopeGuard([this] { showMaximized(); });
    QString empresa;
    EscolherEmpresa({}, principal().fieldByName("descricao").asString(), {}, {}, {}, empresa);
    if (!empresa.isEmpty())
        ::ConfigurarCertificadoEmpresa(empresa, this);
}

void TTabelaEmpresa::closeEvent(QCloseEvent* event)
{
    if (TabelaVazia("empresa", "recno", {}, &QvDbGlobal().Rede)) {
        MostrarMensagem(NomeUsuario +
                            ", a tabela de empresa tem que ter no mínimo (1) uma empresa cadastrada !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        DbgPrincipal->setFocus();
        event->ignore();
        return;
    }
    TCadastroBase::closeEvent(event);
    MostrarAlerta("Montando Empresa Local", 0);
    MontarEmpresasVisiveis();
    MostrarAlerta({}, 0);
}
