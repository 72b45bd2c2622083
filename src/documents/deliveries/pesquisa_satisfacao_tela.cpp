/*
 * Runs a dialog of three chained lists over the table pesquisa: questionnaire numbers, the
 * documents of the chosen number and the questions of the chosen document. Moving in one list
 * rewrites and reopens the query of the next, from ScrollGrupo to ScrollPesquisa to ScrolPergunta,
 * which sets the answer boxes and the button. The locks on typing follow the conclusion of the
 * current document. The lists stay closed until FormShow is called. Generating a questionnaire
 * runs the chain again from the top, while answering a question reloads only the questions.
 */
#include "documents/deliveries/pesquisa_satisfacao_tela.h"

#include "documents/pesquisa_satisfacao.h"

#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds the widgets and ties the datasets to them, but opens no query. The three datasets share
// the connection Rede.
TFrmQvPesquisa::TFrmQvPesquisa(QWidget* parent)
    : QDialog(parent), PesquisaGrupo(&QvDbGlobal().Rede), Pesquisa(&QvDbGlobal().Rede),
      Perguntas(&QvDbGlobal().Rede)
{
    setObjectName("FrmQvPesquisa");
    setWindowTitle(" Pesquisa de satisfação ");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto, QWidget* pai, QBoxLayout* onde) {
        b = new QPushButton(QString::fromUtf8(texto), pai);
        b->setObjectName(nome);
        onde->addWidget(b);
    };
    botao(BtIncluir, "BtIncluir", "Incluir Novo ( Insert )", this, barra);
    botao(BtPesquisaConcluir, "BtPesquisaConcluir", "Concluir pesquisa", this, barra);
    botao(BtGrafico, "BtGrafico", "Gráficos", this, barra);
    botao(BtSaida, "BtSaida", "Sair", this, barra);
    barra->addStretch();
    raiz->addLayout(barra);

    PnPesquisaIncluir = new QFrame(this);
    PnPesquisaIncluir->setObjectName("PnPesquisaIncluir");
    PnPesquisaIncluir->setFrameShape(QFrame::Panel);
    auto* g = new QGridLayout(PnPesquisaIncluir);
    g->addWidget(new QLabel("Inclusão de Pesquisa", PnPesquisaIncluir), 0, 0, 1, 4);
    // The caption opens the questionnaire models, where their questions are written.
    LbModeloPesquisa = new QPushButton("Modelo da Pesquisa", PnPesquisaIncluir);
    LbModeloPesquisa->setObjectName("LbModeloPesquisa");
    LbModeloPesquisa->setFlat(true);
    LbModeloPesquisa->setCursor(Qt::PointingHandCursor);
    g->addWidget(LbModeloPesquisa, 1, 0);
    EdModeloPesquisa = new QComboBox(PnPesquisaIncluir);
    EdModeloPesquisa->setObjectName("EdModeloPesquisa");
    EdModeloPesquisa->setEditable(true);
    g->addWidget(EdModeloPesquisa, 1, 1, 1, 3);
    EdDataInicio = new QLineEdit(PnPesquisaIncluir);
    EdDataInicio->setObjectName("EdDataInicio");
    EdDataFim = new QLineEdit(PnPesquisaIncluir);
    EdDataFim->setObjectName("EdDataFim");
    // Each date's caption pops the calendar up for it.
    g->addWidget(RotuloCalendario(PnPesquisaIncluir, "LbInicioVenda", "Início venda", EdDataInicio), 2, 0);
    g->addWidget(EdDataInicio, 2, 1);
    g->addWidget(RotuloCalendario(PnPesquisaIncluir, "LbFimVenda", "Fim venda", EdDataFim), 2, 2);
    g->addWidget(EdDataFim, 2, 3);
    CkVenda = new QCheckBox("Venda", PnPesquisaIncluir);
    CkVenda->setObjectName("CkVenda");
    CkVenda->setChecked(true);
    CkPedido = new QCheckBox("Pedido", PnPesquisaIncluir);
    CkPedido->setObjectName("CkPedido");
    CkOs = new QCheckBox("O.S.", PnPesquisaIncluir);
    CkOs->setObjectName("CkOs");
    g->addWidget(CkVenda, 3, 0);
    g->addWidget(CkPedido, 3, 1);
    g->addWidget(CkOs, 3, 2);
    auto* botoesPainel = new QHBoxLayout;
    botao(BtGerarPesquisa, "BtGerarPesquisa", "Incluir pesquisa", PnPesquisaIncluir, botoesPainel);
    botao(BtSaidaPesquisa, "BtSaidaPesquisa", "Sair", PnPesquisaIncluir, botoesPainel);
    g->addLayout(botoesPainel, 4, 0, 1, 4);
    raiz->addWidget(PnPesquisaIncluir);
    PnPesquisaIncluir->hide();

    // Makes one list: view, model over its dataset, row colours and selection. Every column starts
    // read-only; the questions' grid is loosened afterwards. The green rule is picked by the
    // dataset's address, so another list would have no green rows without a case of its own.
    auto grade = [&](QTableView*& t, const char* nome, Dataset& dados, const QStringList& campos,
                     const QStringList& titulos) {
        t = new QTableView(this);
        t->setObjectName(nome);
        auto* m = new ModeloGradeEditavel(dados, this);
        m->somenteLeitura = QSet<QString>(campos.begin(), campos.end());
        m->setColumns(campos, titulos);
        t->setModel(m);
        // Even rows light blue, the focused cell yellow; in the documents and questions the
        // columns not typed silver.
        auto* cores = new CoresEditoresGrade(t, QColor(0xA4, 0xD0, 0xFF), &dados != &PesquisaGrupo);
        // A concluded document's row is green, and every question while that document is chosen.
        if (&dados == &Pesquisa)
            cores->linhaVerde = [this](int linha) {
                // A closed list, or one without the column, has no green row. rawAt reads the row
                // being painted, while concluida() knows only the current one and cannot serve
                // here.
                const Field* conclusao = Pesquisa.active() ? Pesquisa.findField("concluida") : nullptr;
                return conclusao && !Pesquisa.rawAt(linha, conclusao->index()).value_or(QString()).isEmpty();
            };
        else if (&dados == &Perguntas)
            cores->linhaVerde = [this](int) { return concluida(); };
        t->setItemDelegate(cores);
        // setModel gives the view a new selection model, so this has to come after it.
        m->followSelection(t->selectionModel());
        modelos_.push_back(m);
        raiz->addWidget(t, 1);
    };
    grade(DbgPesquisaGrupo, "DbgPesquisaGrupo", PesquisaGrupo, {"numero", "datacriacao", "qtde"},
          {"Número", "Criação", "Qtde"});
    LbCliente = new QLabel(this);
    LbCliente->setObjectName("LbCliente");
    LbDocumento = new QLabel(this);
    LbDocumento->setObjectName("LbDocumento");
    raiz->addWidget(LbCliente);
    raiz->addWidget(LbDocumento);
    grade(DbgPesquisa, "DbgPesquisa", Pesquisa, {"recno", "criador", "datacriacao", "tipo"},
          {"Reg", "Criador", "Criação", "Tipo"});
    DbObs = new QPlainTextEdit(this);
    DbObs->setObjectName("DbObs");
    DbObs->setMaximumHeight(50);
    raiz->addWidget(DbObs);
    grade(DbgPerguntas, "DbgPerguntas", Perguntas, {"recno", "resposta", "dataconclusao"},
          {"Reg", "Resposta", "Conclusão"});
    // The answer is typed in the question's row as in its box: one upper-case character, held
    // in the row until "Concluir pesquisa" records it; Esc gives the stored answer back. A
    // concluded document's questions are only shown.
    {
        auto* perguntas = static_cast<ModeloGradeEditavel*>(DbgPerguntas->model());
        // Replaces the full list of columns set by grade(), which leaves resposta as the only one
        // that can be typed.
        perguntas->somenteLeitura = {"recno", "dataconclusao"};
        perguntas->postarAoDigitar = false;
        EditorColuna resposta;
        resposta.caixa = EditorColuna::Caixa::Maiusculas;
        resposta.comprimento = 1;
        perguntas->definirEditor("resposta", resposta);
        // Two locks: the whole document's conclusion and the question's own date. In a document
        // with two of three questions answered, only the third can be typed in the grid.
        perguntas->antesEditar = [this](Dataset& d) {
            return !concluida() && d.fieldByName("dataconclusao").asString().isEmpty();
        };
        perguntas->aoCancelar = [this](Dataset& d) {
            d.cancel();
            ScrolPergunta();
        };
        // The way from row to box. setText does not emit textEdited, so this never sets off the
        // handler of EdResposta, and the two cannot call each other in a loop.
        connect(perguntas, &QAbstractItemModel::dataChanged, this, [this] {
            if (Perguntas.active() && !Perguntas.isEmpty())
                EdResposta->setText(Perguntas.fieldByName("resposta").asString());
        });
    }
    DbPergunta = new QPlainTextEdit(this);
    DbPergunta->setObjectName("DbPergunta");
    DbPergunta->setReadOnly(true);
    DbPergunta->setMaximumHeight(50);
    raiz->addWidget(DbPergunta);
    LbResposta = new QLabel(" Nota de 1 a 9 ", this);
    LbResposta->setObjectName("LbResposta");
    EdResposta = new QLineEdit(this);
    EdResposta->setObjectName("EdResposta");
    EdResposta->setMaxLength(1);
    // The box and the question's row hold one answer: what is typed in one shows in the other.
    connect(EdResposta, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (!Perguntas.active() || Perguntas.isEmpty() || EdResposta->isReadOnly())
            return;
        // Only a row in Browse is put in edit; the following keys find it already there.
        if (Perguntas.state() == Dataset::State::Browse)
            Perguntas.edit();
        Perguntas.fieldByName("resposta").setAsString(texto.toUpper());
    });
    auto* resposta = new QHBoxLayout;
    resposta->addWidget(LbResposta);
    resposta->addWidget(EdResposta);
    raiz->addLayout(resposta);

    Pesquisa.addCalculatedField("criador", FieldType::String, 40);
    Pesquisa.addCalculatedField("executor", FieldType::String, 40);
    // Costs two queries for each row calculated. An id without a vendedor row, or with a null
    // apelido, gives an empty name.
    Pesquisa.onCalcFields = [](Dataset& d) {
        for (auto [id, campo] : {std::pair{"id_criador", "criador"}, std::pair{"id_executor", "executor"}}) {
            const auto r = QvDbGlobal().Rede.query("select apelido from vendedor where id_vendedor=" +
                                                   ColocarAspas(d.fieldByName(id).asString()) + " limit 1");
            d.fieldByName(campo).setRaw(r.rows.empty() ? QString() : r.rows.front()[0].value_or(QString()));
        }
    };
    PesquisaGrupo.afterScroll = [this](Dataset&) { ScrollGrupo(); };
    Pesquisa.afterScroll = [this](Dataset&) { ScrollPesquisa(); };
    Perguntas.afterScroll = [this](Dataset&) { ScrolPergunta(); };
    connect(BtIncluir, &QPushButton::clicked, this, [this] { BtIncluirClick(); });
    connect(BtGerarPesquisa, &QPushButton::clicked, this, [this] { BtGerarPesquisaClick(); });
    // Hides the panel without clearing it: the dates and ticks are still there when it is shown
    // again.
    connect(BtSaidaPesquisa, &QPushButton::clicked, this, [this] {
        PnPesquisaIncluir->hide();
        DbgPesquisaGrupo->setFocus();
    });
    connect(BtPesquisaConcluir, &QPushButton::clicked, this, [this] { BtPesquisaConcluirClick(); });
    connect(BtGrafico, &QPushButton::clicked, this, [] {
        MostrarMensagem(NomeUsuario + " em desenvolvimento !!!", "Atenção", "OK", {.cor = Amarelo});
    });
    connect(LbModeloPesquisa, &QPushButton::clicked, this,
            [] { AbrirJanela("TTabelasAdmin.EditarPesquisaPer", "Modelo da Pesquisa"); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { close(); });
}

// The datasets are members, destroyed before the QDialog base deletes its child objects, so models
// left to that cleanup would outlive the datasets they were built on. The views let go of the
// models first, so that none is left holding a deleted one.
TFrmQvPesquisa::~TFrmQvPesquisa()
{
    for (QTableView* t : {DbgPesquisaGrupo, DbgPesquisa, DbgPerguntas})
        t->setModel(nullptr);
    for (ModeloGradeEditavel* m : modelos_)
        delete m;
}

// Reloads everything from the first list down, newest questionnaire first; BtGerarPesquisaClick
// also uses it to show what was just generated.
void TFrmQvPesquisa::FormShow()
{
    PesquisaGrupo.close();
    // The table holds one row per question of each document, so qtde counts questions and not
    // documents: 5 documents with 4 questions each show 20.
    PesquisaGrupo.setSql(
        "select numero,datacriacao,count(pesquisa.recno) as qtde from pesquisa group by numero "
        "order by datacriacao desc ");
    PesquisaGrupo.open();
    ScrollGrupo();
}

// Lists the documents of the chosen number. The number is written into the SQL text, so each move
// has to close the dataset, set a new text and open it again.
void TFrmQvPesquisa::ScrollGrupo()
{
    const QString numero = PesquisaGrupo.active() && !PesquisaGrupo.isEmpty()
                               ? PesquisaGrupo.fieldByName("numero").asString()
                               : QString();
    Pesquisa.close();
    // One row per document. The row the grouping picks tells the conclusion of one question
    // only: the document is concluded when its last question is answered, not while any of
    // them is still open. A sale and a service order may share their key: the document's
    // number tells them apart.
    Pesquisa.setSql("select *,if(sum(dataconclusao is null)>0,null,max(dataconclusao)) as concluida "
                    "from pesquisa where pesquisa.numero=" +
                    ColocarAspas(numero) +
                    " group by id_venda,documento order by "
                    "pesquisa.nomepesquisa,pesquisa.dataconclusao,datacriacao ");
    Pesquisa.open();
    // Called directly as well as from afterScroll, so that a number without documents also clears
    // the labels, the observation and the question shown.
    ScrollPesquisa();
}

// Shows the customer, document number and observation of the chosen row and opens its questions.
// tem guards each field read, so with no row the boxes are emptied and nothing of the previous
// document stays on screen.
void TFrmQvPesquisa::ScrollPesquisa()
{
    const bool tem = Pesquisa.active() && !Pesquisa.isEmpty();
    LbDocumento->setText(tem ? Pesquisa.fieldByName("documento").asString() : QString());
    // The generation records a customer without id_cliente by its row key, and one it did not
    // find as 0: such a number names no customer by id_cliente alone.
    QString cliente;
    const QString idCliente = tem ? Pesquisa.fieldByName("id_cliente").asString().trimmed() : QString();
    if (!idCliente.isEmpty() && idCliente != "0") {
        // The sort decides between two candidates for one number. With 57, a customer whose
        // id_cliente is 57 gives 1, and one without id_cliente whose recno is 57 gives 0 or null;
        // descending order puts the first on top and limit 1 keeps it. A customer with another
        // id_cliente is never taken by its row key.
        const auto r = QvDbGlobal().Rede.query(
            "select fantasia from cliente where id_cliente=" + ColocarAspas(idCliente) +
            " or (coalesce(id_cliente,0)=0 and recno=" + ColocarAspas(idCliente) +
            ") order by id_cliente=" + ColocarAspas(idCliente) + " desc limit 1");
        cliente = r.rows.empty() ? QString() : r.rows.front()[0].value_or(QString());
    }
    LbCliente->setText(cliente);
    DbObs->setPlainText(tem ? Pesquisa.fieldByName("observacao").asString() : QString());
    Perguntas.close();
    // The questions of this document in this questionnaire: the same document in another
    // questionnaire, or another document of the same key, keeps its own.
    Perguntas.setSql(
        "select * from pesquisa where pesquisa.id_venda=" +
        ColocarAspas(tem ? Pesquisa.fieldByName("id_venda").asString() : QStringLiteral("0")) +
        " and pesquisa.numero=" + ColocarAspas(tem ? Pesquisa.fieldByName("numero").asString() : QString()) +
        " and pesquisa.documento=" +
        ColocarAspas(tem ? Pesquisa.fieldByName("documento").asString() : QString()) +
        " order by pesquisa.recno,pesquisa.dataconclusao");
    Perguntas.open();
    ScrolPergunta();
}

// Reads the column worked out in ScrollGrupo's query, for the current document only. With three
// questions and two dates, one null is counted, the column is null and this gives false; with the
// third date it holds the latest of the three.
bool TFrmQvPesquisa::concluida()
{
    return Pesquisa.active() && !Pesquisa.isEmpty() &&
           !Pesquisa.fieldByName("concluida").asString().isEmpty();
}

// Sets the boxes, caption and button for the current question. Pesquisa must already stand on its
// row, since the conclusion and the type come from there. The lock follows the document and not
// the question: an answered question of a document still open leaves the button enabled, and
// BtPesquisaConcluirClick turns it down.
void TFrmQvPesquisa::ScrolPergunta()
{
    const bool concluida = this->concluida();
    EdResposta->setReadOnly(concluida);
    DbObs->setReadOnly(concluida);
    // A concluded questionnaire's boxes are only shown, on light grey.
    for (QWidget* caixa : std::initializer_list<QWidget*>{EdResposta, DbObs})
        caixa->setStyleSheet(concluida ? QStringLiteral("background-color: #E0E0E0;") : QString());
    BtPesquisaConcluir->setEnabled(!concluida);
    const QString tipo =
        Pesquisa.active() && !Pesquisa.isEmpty() ? Pesquisa.fieldByName("tipo").asString() : QString();
    // This is only the caption; the answer itself is judged by RecusaRespostaPesquisa from the
    // same tipo. The comparison is exact, and any other text gets the caption for marks.
    LbResposta->setText(tipo == "sim ou não" ? " Responda (S ou N) " : " Nota de 1 a 9 ");
    DbPergunta->setPlainText(Perguntas.active() && !Perguntas.isEmpty()
                                 ? Perguntas.fieldByName("pergunta").asString()
                                 : QString());
    EdResposta->setText(Perguntas.active() && !Perguntas.isEmpty()
                            ? Perguntas.fieldByName("resposta").asString()
                            : QString());
}

// Loads the models again at each opening, so that one written since the last time is on offer.
void TFrmQvPesquisa::BtIncluirClick()
{
    CarregarCombo(EdModeloPesquisa, nullptr, "pesquisaper", "nomepesquisa", {}, {}, true, true);
    PnPesquisaIncluir->show();
    PnPesquisaIncluir->raise();
    EdModeloPesquisa->setFocus();
}

// Checks the options, generates, and reports one of three outcomes: a refusal, rows written or
// nothing found. The branches have no return of their own, so the steps after each message count
// on MostrarMensagem with foco not coming back.
void TFrmQvPesquisa::BtGerarPesquisaClick()
{
    const QString modelo = EdModeloPesquisa->currentText().trimmed();
    if (modelo.isEmpty())
        MostrarMensagem(NomeUsuario + " modelo da pesquisa não pode ficar em branco !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = EdModeloPesquisa});
    ValidarDataEdit(EdDataInicio->text(), "a data inicial", EdDataInicio);
    ValidarDataEdit(EdDataFim->text(), "a data final", EdDataFim);
    // Compared as dates because the texts would sort by day: 05/03 comes before 20/02 as text,
    // though it is the later date. The validations come first, since text that does not parse
    // makes an invalid QDate, which sorts below the valid ones and would pass here as a start.
    // Equal dates pass and give a period of one day.
    if (QDate::fromString(EdDataInicio->text(), "dd/MM/yyyy") >
        QDate::fromString(EdDataFim->text(), "dd/MM/yyyy"))
        MostrarMensagem(NomeUsuario + " a data inicial não pode ser maior que a data final !!!", "Atenção",
                        "OK", {.cor = Vermelho, .foco = EdDataInicio});
    GeracaoPesquisa g;
    g.empresa = EmpresaUsuario;
    g.modelo = modelo;
    g.inicio = EdDataInicio->text();
    g.fim = EdDataFim->text();
    g.venda = CkVenda->isChecked();
    g.pedido = CkPedido->isChecked();
    g.os = CkOs->isChecked();
    g.idCriador = IdVendedorUsuario;
    g.hoje = QDate::currentDate().toString("dd/MM/yyyy");
    const ResultadoPesquisa r = GerarPesquisa(QvDbGlobal().Rede, g);
    // A refusal is told before the panel is hidden, so the options stay on screen to be corrected.
    if (!r.recusa.isEmpty())
        MostrarMensagem(r.recusa, "Atenção", "OK", {.cor = Vermelho, .foco = EdModeloPesquisa});
    // The lists are reloaded before the result is told, so the new number is already there when
    // the focus goes to the grid.
    PnPesquisaIncluir->hide();
    FormShow();
    if (r.linhas > 0)
        MostrarMensagem(NomeUsuario + " pesquisa criada com sucesso !!!", "Atenção", "OK",
                        {.cor = Verde, .foco = DbgPesquisaGrupo});
    // Nothing written: the options are chosen again, so the panel comes back on the model.
    PnPesquisaIncluir->show();
    PnPesquisaIncluir->raise();
    MostrarMensagem(NomeUsuario + " não foram encontrados registros com as opções escolhidas !!!", "Atenção",
                    "OK", {.cor = Vermelho, .foco = EdModeloPesquisa});
}

// Records the answer to the current question and reloads the questions. What gets recorded is the
// text of the box, checked against the document's type.
void TFrmQvPesquisa::BtPesquisaConcluirClick()
{
    if (!Perguntas.active() || Perguntas.isEmpty() || !Pesquisa.active() || Pesquisa.isEmpty())
        return;
    // An answered question is closed: a second answer would replace the first one's answer, date
    // and executor.
    if (!Perguntas.fieldByName("dataconclusao").asString().trimmed().isEmpty())
        MostrarMensagem(NomeUsuario + " esta pergunta já foi respondida !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = DbgPerguntas});
    // Read before the cancel() below, which drops the answer held in the row; the box follows the
    // row through dataChanged.
    const QString resposta = EdResposta->text().trimmed().toUpper();
    if (const QString recusa = RecusaRespostaPesquisa(Pesquisa.fieldByName("tipo").asString(), resposta);
        !recusa.isEmpty())
        MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho, .foco = EdResposta});
    // The answer held in the row is written by the conclusion itself.
    Perguntas.cancel();
    const bool respondida = ConcluirPergunta(QvDbGlobal().Rede, Perguntas.fieldByName("recno").asString(),
                                             resposta, DbObs->toPlainText(), IdVendedorUsuario,
                                             QDate::currentDate().toString("dd/MM/yyyy"));
    Perguntas.refresh();
    // The list is sorted by recno, so this goes back to the document's first question and not to
    // the next open one.
    Perguntas.first();
    ScrolPergunta();
    // The test at the top saw the row as it was loaded. This result comes from the recording
    // itself, so a question answered elsewhere in between is reported here, with the list already
    // reloaded.
    if (!respondida)
        MostrarMensagem(NomeUsuario + " esta pergunta já foi respondida !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = DbgPerguntas});
}
