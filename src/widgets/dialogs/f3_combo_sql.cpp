#include "widgets/dialogs/f3_combo_sql.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/screen_helpers.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TF3ComboSql> F3ComboSql;

namespace {
// The drop-down's own reading of the connection word: any other word gives no connection.
Connection* ConexaoDoCombo(const QString& palavra)
{
    TQvDb& db = QvDbGlobal();
    if (palavra == "tmp")
        return &ConexaoLocalOuRede(db.Tmp, db.Rede);
    const QString p = palavra.toLower();
    if (p.contains("rede"))
        return &db.Rede;
    if (p.contains("local"))
        return &ConexaoLocalOuRede(db.Local, db.Rede);
    return nullptr;
}
} // namespace

TF3ComboSql::TF3ComboSql(QWidget* parent) : QWidget(parent)
{
    F3ComboSql = this;
    setObjectName("F3ComboSql");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    PnF3 = new QFrame(this);
    PnF3->setObjectName("PnF3");
    PnF3->setFrameShape(QFrame::Box);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PnF3);

    EditF2 = new QLineEdit(PnF3);
    EditF2->setObjectName("EditF2");
    BtFechar = new QToolButton(PnF3);
    BtFechar->setObjectName("BtFechar");
    BtFechar->setText("x");
    Lista = new ctrlTDBGrid(PnF3);
    Lista->setObjectName("Lista");
    Lista->horizontalHeader()->hide();
    Lista->verticalHeader()->hide();
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->horizontalHeader()->setStretchLastSection(true);
    // The row in focus reads black on yellow, whether or not the list has the focus.
    QPalette cores = Lista->palette();
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Highlight, Qt::yellow);
        cores.setColor(grupo, QPalette::HighlightedText, Qt::black);
    }
    Lista->setPalette(cores);
    modelo_ = new DatasetModel(Query, this);
    Lista->setModel(modelo_);
    modelo_->followSelection(Lista->selectionModel());

    auto* titulo = new QHBoxLayout;
    titulo->setContentsMargins(0, 0, 0, 0);
    titulo->addWidget(EditF2, 1);
    titulo->addWidget(BtFechar);
    auto* painel = new QVBoxLayout(PnF3);
    painel->setContentsMargins(1, 1, 1, 1);
    painel->addLayout(titulo);
    painel->addWidget(Lista, 1);

    for (QWidget* w : std::initializer_list<QWidget*>{EditF2, Lista}) {
        w->setProperty("enterProprio", true);
        w->installEventFilter(this);
    }
    connect(BtFechar, &QToolButton::clicked, this, [this] { BtFecharClick(); });
    connect(Lista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DbgF3DblClick(); });
    AjustarTela(this);
}

TF3ComboSql::~TF3ComboSql() = default;

void TF3ComboSql::VerTabelaCombo(const QString& tabela, const QString& conexao, const QString& coluna,
                                 const QString& condicao, int largura, int esquerda, int topo, int altura,
                                 QWidget* controle, bool somenteLista, const CampoAlvo& campo,
                                 QWidget* focoDepois, int tamanhoFonte, QWidget* focoSemEscolha,
                                 bool distinto, const QString& coluna2)
{
    consulta_ = ConsultaComboF3{tabela.toLower(), coluna, coluna2, condicao, distinto};
    controle_ = controle;
    somenteLista_ = somenteLista;
    campo_ = campo;
    focoDepois_ = focoDepois;
    focoSemEscolha_ = focoSemEscolha;
    const QStringList invalidos = consulta_.nomesInvalidos();
    conexao_ = ConexaoDoCombo(conexao);
    if (!invalidos.isEmpty() || !conexao_) {
        const QString texto =
            !invalidos.isEmpty()
                ? ", a lista pede nomes de tabela ou coluna inválidos [" + invalidos.join(", ") + "] !!!"
                : ", a lista [" + tabela + "] não tem conexão [" + conexao + "] para ser aberta !!!";
        focoSemEscolha_ = nullptr;
        close();
        OpcoesMensagem o;
        o.cor = Vermelho;
        MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", o);
        Abort();
    }
    if (tamanhoFonte != 0) {
        QFont f = EditF2->font();
        f.setPointSize(tamanhoFonte);
        EditF2->setFont(f);
        Lista->setFont(f);
    }
    abrir(consulta_.inicial());

    const Field* alvo = campo_.campo();
    EditF2->setText(alvo ? alvo->asString() : TextoDoControle(controle_));
    if (!EditF2->text().isEmpty()) {
        if (Query.active())
            Query.locate({consulta_.coluna.section(u'.', -1)}, {EditF2->text()}, false);
        tinhaValor_ = true;
    }
    setGeometry(esquerda, topo, largura, altura);
    show();
    activateWindow();
    EditF2->setFocus();
    Abort();
}

void TF3ComboSql::abrir(const QString& sql)
{
    AbrirSql(Query, conexao_, sql);
}

void TF3ComboSql::DbgF3DblClick(Tomar oque)
{
    Field* alvo = campo_.campo();
    auto escrever = [&](const QString& valor) {
        focoSemEscolha_ = nullptr;
        if (alvo) {
            Dataset& ds = *campo_.dataset;
            if (ds.state() == Dataset::State::Browse)
                ds.edit();
            alvo->setAsString(valor);
        } else if (controle_) {
            DefinirTextoControle(controle_, valor);
        }
    };
    if (oque == Tomar::Linha && Query.active() && !Query.isEmpty()) {
        const QString c1 = Query.field(0).asString();
        EditF2->setText(c1);
        if (alvo) {
            if (c1 != alvo->asString())
                escrever(consulta_.coluna2.isEmpty() ? c1 : Query.field(1).asString());
        } else {
            escrever(c1);
        }
    } else if (oque == Tomar::Limpar) {
        escrever({});
        if (alvo)
            alvo->clear();
    } else if (oque == Tomar::Digitado && !somenteLista_ && controle_) {
        escrever(EditF2->text());
    }
    close();
}

void TF3ComboSql::BtFecharClick()
{
    close();
}

void TF3ComboSql::enter(bool naLista)
{
    if (naLista) {
        DbgF3DblClick(Tomar::Linha);
        return;
    }
    const QString texto = EditF2->text();
    if (texto.isEmpty()) {
        if (tinhaValor_)
            DbgF3DblClick(Tomar::Limpar);
        return;
    }
    if (!somenteLista_) {
        DbgF3DblClick(Tomar::Digitado);
        return;
    }
    if (consulta_.tabela == "ibptax" || consulta_.tabela == "pisservico") {
        // The tax table's code may be one the list does not hold yet (a new installation's table
        // is empty), and the list of services a new installation has is a sample of the national
        // list: the typed code is taken, into the field or into the control the list serves.
        if (Field* alvo = campo_.campo(); alvo && texto != alvo->asString()) {
            Dataset& ds = *campo_.dataset;
            if (ds.state() == Dataset::State::Browse)
                ds.edit();
            alvo->setAsString(texto);
            focoSemEscolha_ = nullptr;
            close();
        } else if (!alvo && controle_ && texto != TextoDoControle(controle_)) {
            focoSemEscolha_ = nullptr;
            DefinirTextoControle(controle_, texto);
            close();
        }
        return;
    }
    DbgF3DblClick(Tomar::Linha);
}

bool TF3ComboSql::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || (objeto != EditF2 && objeto != Lista))
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    const bool naLista = objeto == Lista;
    const bool enterTecla = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k == Qt::Key_Escape) {
        close();
        return true;
    }
    if (naLista) {
        if (enterTecla) {
            enter(true);
            return true;
        }
        if (k == Qt::Key_Up && Lista->currentIndex().row() <= 0) {
            EditF2->setFocus();
            return true;
        }
        // The search is typed in the box: letters typed in the list do not move it.
        const QString letra = tecla->text();
        return !letra.isEmpty() && letra[0].isPrint() && !(tecla->modifiers() & Qt::ControlModifier);
    }
    if (k == Qt::Key_Down || k == Qt::Key_Tab) {
        Lista->setFocus();
        return true;
    }
    if (k == Qt::Key_Backspace) {
        if (EditF2->text().isEmpty()) {
            abrir(consulta_.semFiltro());
            return true;
        }
        return false;
    }
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString digitado = tecla->text();
    if (enterTecla) {
        focoSemEscolha_ = nullptr;
        abrir(consulta_.busca(EditF2->text()));
        enter(false);
        return true;
    }
    if (!digitado.isEmpty() && digitado[0].isPrint())
        abrir(consulta_.busca(EditF2->text() + digitado));
    return false;
}

void TF3ComboSql::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange)
        return;
    // Clicking anywhere else closes the list, as a combo's list does.
    if (isActiveWindow())
        ativada_ = true;
    else if (ativada_)
        close();
}

void TF3ComboSql::closeEvent(QCloseEvent* evento)
{
    if (focoSemEscolha_)
        FocarControle(focoSemEscolha_, "N");
    else if (focoDepois_)
        FocarControle(focoDepois_, "N");
    Query.close();
    QWidget::closeEvent(evento);
}

void AbrirComboF3(const QString& tabela, const QString& conexao, const QString& coluna,
                  const QString& condicao, int largura, int esquerda, int topo, int altura, QWidget* controle,
                  bool somenteLista, const CampoAlvo& campo, int tamanhoFonte, QWidget* focoDepois,
                  const QString&, const QString& coluna2, QWidget* focoSemEscolha, bool distinto)
{
    if (F3ComboSql)
        F3ComboSql->close();
    auto* lista = new TF3ComboSql;
    // The list writes into its control: it goes with it (a window closed while its list is down).
    if (controle)
        QObject::connect(controle, &QObject::destroyed, lista, [lista] { delete lista; });
    lista->VerTabelaCombo(tabela, conexao, coluna, condicao, largura, esquerda, topo, altura, controle,
                          somenteLista, campo, focoDepois, tamanhoFonte, focoSemEscolha, distinto, coluna2);
}
