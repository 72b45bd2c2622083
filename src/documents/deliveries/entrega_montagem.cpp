/*
 * Runs the window where deliveries, their assembly items and those items' assistance and factory
 * rows are filtered, typed in, saved and deleted. Four datasets form a chain: the filter's query
 * fills the deliveries, the current delivery selects the assembly rows through `id_entrega`, and
 * the current assembly row selects the last two grids through `id_montagem`. Moving the cursor
 * reopens whatever hangs below it. The toolbar works on one grid at a time, numbered by `grade_`,
 * which follows the focus of the grids and memos. A move to another grid first saves the pending
 * row, so `grade_` must still name the old grid while that save runs.
 */
#include "documents/deliveries/entrega_montagem.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Gives the first column of the first row. No row and a null value both come back as an empty
// string, so a caller can't tell one from the other.
QString TextoConsultaEntrega(const QString& sql)
{
    const auto r = QvDbGlobal().Rede.query(sql);
    return r.rows.empty() || !r.rows.front()[0] ? QString() : *r.rows.front()[0];
}

// A blank or non-numeric key turns into 0 in toInt, so a row without an employee gives an empty
// nickname and costs no query.
QString Apelido(const QString& id)
{
    if (!(id.toInt() > 0))
        return {};
    return TextoConsultaEntrega("select apelido from vendedor where id_vendedor=" + ColocarAspas(id) +
                                " limit 1");
}

// The rights of each grid: include, delete, alter.
const char* const DireitosGrades[4][3] = {
    {"moventregaincluir", "moventregaexcluir", "moventregaalterar"},
    {"movmontagemincluir", "movmontagemexcluir", "moventregaalterar"},
    {"movassistenciaincluir", "movassistenciaexcluir", "movassistenciaalterar"},
    {"movfabricaincluir", "movfabricaexcluir", "movfabricaalterar"},
};

// The right to alter a grid's rows. The assembly's rows are altered under the deliveries' right, as
// ever, and under the assembly's own, which the rights list offers: granted, it did nothing.
bool PodeAlterarGrade(int grade)
{
    return TemDireito(DireitosGrades[grade][2], false) ||
           (grade == 1 && TemDireito("movmontagemalterar", false));
}

// A typed date: blank clears it, an invalid one is refused ("Data invalida !!!") and cleared.
void DataDaGrade(Field& campo, const QString& texto, bool comHora)
{
    // Only the two day characters are tested, so the bare separators of an unfilled date, such as
    // "  /  /    ", count as blank and clear the field without a message.
    if (texto.left(2).trimmed().isEmpty()) {
        campo.clear();
        return;
    }
    const QString t = texto.trimmed();
    // Both readings are tried because a date and time column also accepts the date alone.
    // "05/03/2024 14:30" is stored as "2024-03-05 14:30:00"; "05/03/2024", or a valid date
    // followed by an unreadable time, is stored with 00:00:00.
    const QDateTime dh = QDateTime::fromString(t, comHora ? "dd/MM/yyyy hh:mm" : "dd/MM/yyyy");
    const QDate d = QDate::fromString(t.left(10), "dd/MM/yyyy");
    if (comHora ? !(dh.isValid() || d.isValid()) : !d.isValid()) {
        // Cleared before the message is shown, so the former date does not survive a refused
        // entry, whatever the user does with the message.
        campo.clear();
        MostrarMensagem(comHora ? "Data Hora Invalida !!!" : "Data invalida !!!", "Atenção", "OK");
        return;
    }
    // The user types day first, but the field keeps the year-first form. A change of format here
    // must be matched by whatever reads the raw value.
    if (comHora)
        campo.setRaw((dh.isValid() ? dh : QDateTime(d, QTime(0, 0))).toString("yyyy-MM-dd hh:mm:ss"));
    else
        campo.setRaw(d.toString("yyyy-MM-dd"));
}

} // namespace

// Keeps a reference to the dataset, not a copy of its rows, so the colours follow its content at
// the moment a cell is painted.
CoresEntregas::CoresEntregas(QObject* parent, Dataset& entregas)
    : CoresEditoresGrade(parent, Qt::white), entregas_(entregas)
{}

// Tells whether a grid row carries an observation. The text is asked for by row number instead of
// moving the current record, since a move would run afterScroll and reopen the lower grids during
// painting. A closed dataset, a query without that column and a row out of range all answer false.
bool CoresEntregas::comObservacao(int linha) const
{
    const Field* f = entregas_.active() ? entregas_.findField("observacao") : nullptr;
    return f && linha >= 0 && linha < entregas_.recordCount() &&
           !entregas_.displayTextAt(linha, f->index()).isEmpty();
}

// A row with an observation is white throughout: the focused cell's and the read-only columns' own
// colours apply just to rows without one.
QColor CoresEntregas::corFundo(const QModelIndex& index, bool focada) const
{
    return comObservacao(index.row()) ? QColor(Qt::white) : fundo(index, focada);
}

QColor CoresEntregas::corTexto(const QModelIndex& index) const
{
    return comObservacao(index.row()) ? QColor(Qt::red) : QColor(Qt::black);
}

// The base class fills the option first and the marked row's colours then replace its own; in the
// opposite order they would be overwritten. The highlight roles are changed too because a selected
// cell is painted with them and not with the background brush.
void CoresEntregas::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    CoresEditoresGrade::initStyleOption(option, index);
    if (!comObservacao(index.row()))
        return;
    // The marked row's colours, the selected cell's too.
    const QColor fundo = corFundo(index, false);
    const QColor texto = corTexto(index);
    option->backgroundBrush = fundo;
    option->palette.setColor(QPalette::Text, texto);
    option->palette.setColor(QPalette::HighlightedText, texto);
    option->palette.setColor(QPalette::Highlight, fundo);
}

// Builds the widgets, ties the handlers to the datasets and leaves the datasets closed; Preparar
// runs the first query. The handlers have to be in place by then, because the first open already
// relies on afterOpen for the typed dates and on onCalcFields for the calculated columns.
TEstoqueEntrega::TEstoqueEntrega(QWidget* parent)
    : QDialog(parent), EtEntrega(&QvDbGlobal().Rede), EtMontagem(&QvDbGlobal().Rede),
      EtManutencao(&QvDbGlobal().Rede), EtFabrica(&QvDbGlobal().Rede)
{
    setObjectName("TEstoqueEntrega");
    setWindowTitle("Entrega de mercadorias");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // The pointer comes in by reference, so the call both creates the button and fills the
    // window's member. The order of the calls is the order on the toolbar.
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto, const char* dica) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(dica));
        barra->addWidget(b);
    };
    botao(BtFiltro, "BtFiltro", "Filtro", "Filtrar");
    botao(BtExcluir, "BtExcluir", "Excluir", "Excluir Registro ( Alt + E )");
    botao(BtCancelar, "BtCancelar", "Cancelar", "desfazer última alteração antes de gravar ( Alt + L )");
    botao(BtIncluir, "BtIncluir", "Incluir", "Incluir Novo ( Insert )");
    botao(BtGravar, "BtGravar", "Gravar", "Salvar Registro ( Alt + S )");
    botao(BtAlterar, "BtAlterar", "Alterar", "Alterar");
    botao(BtImprimir, "BtImprimir", "Imprimir", "Preview de Impressão ( Alt + P )");
    botao(BtPesquisaSatisfacao, "BtPesquisaSatisfacao", "Pesquisa", "Pesquisa de satisfação");
    botao(BtSaida, "BtSaida", "Saída", "Saída ( Esc )");
    barra->addStretch();
    raiz->addLayout(barra);
    connect(BtFiltro, &QPushButton::clicked, this, [this] {
        PnFiltro->show();
        PnFiltro->raise();
        FtNumero->setFocus();
    });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtIncluir, &QPushButton::clicked, this, [this] { BtIncluirClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtAlterar, &QPushButton::clicked, this, [this] { BtAlterarClick(); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { BtImprimirClick(); });
    connect(BtPesquisaSatisfacao, &QPushButton::clicked, this, [this] { BtPesquisaSatisfacaoClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { close(); });

    MontarFiltro();
    raiz->addWidget(PnFiltro);
    MontarImpressao();
    raiz->addWidget(PnImprimir);

    // The position in this table is the grid number used in the rest of the class: 0 deliveries, 1
    // assembly, 2 assistance, 3 factory. DireitosGrades, Dados and the handlers below count on the
    // same order, so rows can't be swapped here alone. `leitura` names the columns closed to
    // typing: calculated ones, the row key, the registration time, and the company and number,
    // which F3 fills.
    const struct
    {
        Dataset* dados;
        const char* nome;
        const char* painel;
        QStringList campos, titulos, leitura;
        const char* memo;
    } grades[] = {
        {&EtEntrega,
         "DbgEntrega",
         " Entrega",
         {"empresa", "numero", "usuario", "nomecliente", "prazoentrega", "dataentrega", "datamontagem",
          "motorista"},
         {"Empresa", "Número", "Usuário", "Nome cliente", "Prazo", "Data entrega", "Prev Montagem",
          "Motorista [F3]"},
         {"empresa", "numero", "usuario", "nomecliente", "motorista"},
         "DbObsEntrega"},
        {&EtMontagem,
         "DbgMontagem",
         " Montagem",
         {"recno", "usuario", "montador", "permontador", "montadortelefonecalc", "datamontagem",
          "produtocodigo", "produtodescricao", "produtoqtde", "precovenda", "vldesconto", "total"},
         {"ítem", "Usuário", "Montador [F3]", "% com", "Telefone montador", "Montado", "Código", "Descrição",
          "Qtde", "R$ venda", "R$ desc", "R$ total"},
         {"recno", "usuario", "montador", "montadortelefonecalc", "produtocodigo", "produtodescricao",
          "produtoqtde", "precovenda", "vldesconto", "total"},
         "DbObsMontagem"},
        {&EtManutencao,
         "DbgManutencao",
         " Assistência técnica",
         {"recno", "usuario", "tipo", "registrodatahora", "prazosolucao", "solucionado"},
         {"Ítem", "Usuário", "Tipo ocorrência", "Inclusão", "Prazo solução", "Solucionado"},
         {"recno", "usuario", "registrodatahora"},
         "DbObsManutencao"},
        {&EtFabrica,
         "DbgFabrica",
         " Fábrica",
         {"usuario", "registrodatahora", "prazosolucao", "conclusao"},
         {"Usuário", "Inclusão", "Prazo solução", "Data conclusão"},
         {"usuario", "registrodatahora"},
         "DbObsFabrica"},
    };
    for (const auto& g : grades) {
        // The distance from the start of the array is the grid number; the factory row, the
        // fourth, gives 3.
        const int indice = int(&g - grades);
        auto* titulo = new QLabel(QString::fromUtf8(g.painel), this);
        raiz->addWidget(titulo);
        auto* grade = new QTableView(this);
        grade->setObjectName(g.nome);
        auto* modelo = new ModeloGradeEditavel(*g.dados, this);
        // The window counts on a typed row staying pending: BtGravarClick, EnterGrade and
        // EntrarGrade all look for the Edit or Insert state, and the beforePost checks need the
        // whole row filled in, not its first typed cell.
        modelo->postarAoDigitar = false;
        modelo->setColumns(g.campos, g.titulos);
        for (const QString& c : g.leitura)
            modelo->somenteLeitura.insert(c);
        // A stored row is typed into only with the grid's right to alter; a row being included
        // takes its values under the right that let it in.
        modelo->antesEditar = [indice](Dataset&) { return PodeAlterarGrade(indice); };
        grade->setModel(modelo);
        // Read-only columns silver, the focused cell yellow, the others white; each cell typed in
        // the box its field's kind or its editor asks for.
        grade->setItemDelegate(indice == 0 ? new CoresEntregas(grade, EtEntrega)
                                           : new CoresEditoresGrade(grade, Qt::white));
        modelo->followSelection(grade->selectionModel());
        // The filter keeps `grade_` in step with the focus and handles Enter, F3, Insert and Esc.
        // Without it the buttons would go on working on the previous grid.
        grade->installEventFilter(this);
        raiz->addWidget(grade, 1);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(g.memo);
        memo->setMaximumHeight(60);
        // Closed to typing until MostrarObservacao finds a row and the right to alter it.
        memo->setReadOnly(true);
        memo->installEventFilter(this);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, indice] { ObservacaoDigitada(indice); });
        raiz->addWidget(memo);
        // The three lists grow together, so one index gives the model, the grid and the memo of
        // the same dataset.
        modelos_.push_back(modelo);
        grades_.push_back(grade);
        memos_.push_back(memo);
    }
    DbgEntrega = grades_[0];
    DbgMontagem = grades_[1];
    DbgManutencao = grades_[2];
    DbgFabrica = grades_[3];
    // The title rows: the deliveries in the program's solid colours, the assembly green, the
    // assistance red, the factory dark purple, each with white letters.
    const QColor titulos[] = {EstadoVariaveis().CorSolida, QColor(0, 128, 0), QColor(255, 0, 0),
                              QColor(64, 0, 64)};
    // The colours are read once, here, so a change of the program's colours does not reach a
    // window already open.
    for (int i = 0; i < 4; ++i)
        grades_[size_t(i)]->horizontalHeader()->setStyleSheet(
            "QHeaderView::section { border: 1px solid #808080; background: " + titulos[i].name() +
            "; color: " + (i == 0 ? EstadoVariaveis().CorSolidaFonte : QColor(Qt::white)).name() + "; }");
    DbObsEntrega = memos_[0];
    DbObsMontagem = memos_[1];
    DbObsManutencao = memos_[2];
    DbObsFabrica = memos_[3];
    {
        // The occurrence type drops down its entries; a text typed in is checked against them.
        EditorColuna tipos;
        tipos.lista = TiposOcorrencia();
        tipos.listaLivre = true;
        modelos_[2]->definirEditor("tipo", tipos);
    }

    // The calculated columns of each grid, read for each row.
    EtEntrega.addCalculatedField("usuario", FieldType::String, 40);
    EtEntrega.addCalculatedField("nomecliente", FieldType::String, 60);
    EtEntrega.addCalculatedField("motorista", FieldType::String, 40);
    EtEntrega.addCalculatedField("numtel", FieldType::String, 100);
    EtMontagem.addCalculatedField("usuario", FieldType::String, 40);
    EtMontagem.addCalculatedField("montador", FieldType::String, 40);
    EtMontagem.addCalculatedField("montadortelefonecalc", FieldType::String, 40);
    for (const char* c : {"produtocodigo", "produtodescricao"})
        EtMontagem.addCalculatedField(c, FieldType::String, 60);
    for (const char* c : {"produtoqtde", "precovenda", "vldesconto", "total"})
        EtMontagem.addCalculatedField(c, FieldType::Float);
    EtManutencao.addCalculatedField("usuario", FieldType::String, 40);
    EtFabrica.addCalculatedField("usuario", FieldType::String, 40);
    // One handler serves the four datasets; Calcular tells them apart by their address. A
    // calculated column added above stays empty until Calcular gives it a value.
    for (Dataset* ds : {&EtEntrega, &EtMontagem, &EtManutencao, &EtFabrica})
        ds->onCalcFields = [this](Dataset& d) { Calcular(d); };
    // The tables that posted rows are written to. Deleting does not go by these names:
    // BtExcluirClick builds its own command and names the table itself.
    EtEntrega.updateTable = "etentrega";
    EtMontagem.updateTable = "etmontagem";
    EtManutencao.updateTable = "etmanutencao";
    EtFabrica.updateTable = "etfabrica";

    // A move in the deliveries or the assembly reloads the grids that hang on the row. The last
    // two grids have nothing below them, so a move there just refreshes the memo.
    EtEntrega.afterScroll = [this](Dataset&) { SeguirEntrega(); };
    EtMontagem.afterScroll = [this](Dataset&) { SeguirMontagem(); };
    EtManutencao.afterScroll = [this](Dataset&) { MostrarObservacao(2); };
    EtFabrica.afterScroll = [this](Dataset&) { MostrarObservacao(3); };
    // The date handlers are put on the fields after each open, since the datasets are closed and
    // opened again with new SQL as the filter or the row above changes. A column absent from the
    // result is passed over.
    EtEntrega.afterOpen = [](Dataset& d) {
        for (const char* c : {"prazoentrega", "dataentrega", "datamontagem"})
            if (Field* f = d.findField(c))
                f->onSetText = [](Field& campo, const QString& texto) { DataDaGrade(campo, texto, false); };
    };
    EtMontagem.afterOpen = [](Dataset& d) {
        if (Field* f = d.findField("datamontagem"))
            f->onSetText = [](Field& campo, const QString& texto) { DataDaGrade(campo, texto, false); };
        // The commission and the sold item's amounts with two decimals ("1.234,50").
        for (const char* c : {"permontador", "precovenda", "vldesconto", "total"})
            if (Field* f = d.findField(c))
                f->onGetText = [](Field& campo, QString& texto, bool exibir) {
                    // Formats the displayed text only. When `exibir` is false the field's own text
                    // is left as it is, and a null or empty amount stays blank instead of turning
                    // into "0,00".
                    if (exibir && !campo.isNull() && !campo.asString().isEmpty())
                        texto = TextoFixoDecimal(campo.asFloat(), 2, 15);
                };
    };
    EtManutencao.afterOpen = [](Dataset& d) {
        for (const char* c : {"prazosolucao", "solucionado"})
            if (Field* f = d.findField(c))
                f->onSetText = [](Field& campo, const QString& texto) { DataDaGrade(campo, texto, true); };
        // The occurrence type takes only one of its pick-list entries.
        if (Field* f = d.findField("tipo"))
            f->onSetText = [](Field& campo, const QString& texto) {
                // Unlike a refused date, which clears its field, a refused type leaves the former
                // value in place.
                if (const QString recusa = RecusaTipoOcorrencia(texto); !recusa.isEmpty()) {
                    MostrarMensagem(recusa, "Atenção", "OK");
                    return;
                }
                campo.setRaw(texto);
            };
    };
    EtFabrica.afterOpen = [](Dataset& d) {
        if (Field* f = d.findField("prazosolucao"))
            f->onSetText = [](Field& campo, const QString& texto) { DataDaGrade(campo, texto, true); };
        if (Field* f = d.findField("conclusao"))
            f->onSetText = [](Field& campo, const QString& texto) { DataDaGrade(campo, texto, false); };
    };

    // New rows: the document the window was opened for, the user, the rows above.
    EtEntrega.onNewRecord = [this](Dataset& d) {
        // The company and number are those handed to Preparar, whatever the filter boxes say by
        // now. F3 in the row can replace them before the save.
        d.fieldByName("empresa").setRaw(empresa_);
        d.fieldByName("numero").setRaw(numero_);
        d.fieldByName("id_usuario").setRaw(IdVendedorUsuario);
    };
    EtManutencao.onNewRecord = [this](Dataset& d) {
        d.fieldByName("id_usuario").setRaw(IdVendedorUsuario);
        // The row is tied to the assembly item that is current at this moment, which is why
        // BtIncluirClick checks for one before it appends.
        d.fieldByName("id_montagem").setRaw(EtMontagem.fieldByName("recno").asString());
        // Registered at the server's clock, which every workstation shares and the deadlines
        // are compared with, not at this machine's.
        DataHoraServidor(&QvDbGlobal().Rede);
        // The reading requested on the line above. If it is not valid, the workstation's clock
        // stands in, so the row still gets a registration time.
        const QDateTime agora = DataHoraServidorLida();
        d.fieldByName("registrodatahora")
            .setRaw((agora.isValid() ? agora : QDateTime::currentDateTime()).toString("yyyy-MM-dd hh:mm:ss"));
    };
    // A copy of the handler just set, so this line must come after it. It suits the factory
    // because it writes through `d`, and both tables have the three columns it fills.
    EtFabrica.onNewRecord = EtManutencao.onNewRecord;

    // The checks of a save, each refusing it with the column selected.
    // A refused save selects the column to fill in its grid's row.
    auto selecionar = [this](int grade, const char* campo) {
        QTableView* t = grades_[size_t(grade)];
        const int c = modelos_[size_t(grade)]->columnOfField(campo);
        if (const int linha = modelos_[size_t(grade)]->currentRow(); c >= 0 && linha >= 0)
            t->setCurrentIndex(t->model()->index(linha, c));
        return t;
    };
    // The handler captures by value because it runs long after the constructor's local lambdas are
    // gone. Nothing follows the message to stop the post: the refusal rests on the "ERRO" message
    // not returning here.
    EtEntrega.beforePost = [=](Dataset& d) {
        if (d.fieldByName("prazoentrega").isNull() ||
            d.fieldByName("prazoentrega").asString().trimmed().isEmpty())
            MostrarMensagem(NomeUsuario + ", obrigatório colocar o prazo de entrega !!!", "Atenção", "ERRO",
                            {.foco = selecionar(0, "prazoentrega")});
    };
    // The checks run in this order: an assembly item, the deadline, the occurrence type. `comTipo`
    // is false for the factory, whose grid has no type column, so its row is not asked for that
    // field.
    auto checarLinhaAssistencia = [=, this](Dataset& d, int grade, bool comTipo) {
        if (!EtMontagem.active() || EtMontagem.isEmpty())
            MostrarMensagem(NomeUsuario + ", defina primeiro a montagem !!!", "Atenção", "ERRO",
                            {.foco = grades_[size_t(grade)]});
        if (d.fieldByName("prazosolucao").isNull())
            MostrarMensagem(NomeUsuario + ", obrigatório colocar o prazo de solução !!!", "Atenção", "ERRO",
                            {.foco = selecionar(grade, "prazosolucao")});
        if (comTipo && d.fieldByName("tipo").asString().trimmed().isEmpty())
            MostrarMensagem(NomeUsuario + ", obrigatório colocar o tipo de ocorrência !!!", "Atenção", "ERRO",
                            {.foco = selecionar(grade, "tipo")});
    };
    EtManutencao.beforePost = [=](Dataset& d) { checarLinhaAssistencia(d, 2, true); };
    EtFabrica.beforePost = [=](Dataset& d) { checarLinhaAssistencia(d, 3, false); };
    // A delivery saved with its planned assembly date gets its flagged items for assembly.
    EtEntrega.afterPost = [this](Dataset& d) {
        // A delivery without a planned assembly date is saved alone and gets no assembly items
        // from here.
        if (d.fieldByName("datamontagem").isNull() || d.fieldByName("datamontagem").asString().isEmpty())
            return;
        // Runs at every save of a delivery that has the date, later changes included, and not just
        // when the row is first stored. BtGravarClick reloads the assembly grid afterwards, which
        // brings the added items into view.
        AdicionarMontagensAutomaticas(QvDbGlobal().Rede, d.fieldByName("recno").asString(),
                                      d.fieldByName("empresa").asString(), d.fieldByName("numero").asString(),
                                      IdVendedorUsuario);
    };
    EtEntrega.unitOfWork = true;
    // Sets the buttons by the deliveries' rights before any grid has received the focus.
    EntrarGrade(0);
}

// The models refer to the datasets, which are members and are destroyed before the QDialog base
// deletes its children. Left to that, the models would outlive the datasets they refer to, so they
// are detached from the grids and deleted here, while the datasets still exist.
TEstoqueEntrega::~TEstoqueEntrega()
{
    for (QTableView* g : grades_)
        g->setModel(nullptr);
    for (ModeloGradeEditavel* m : modelos_)
        delete m;
}

// The window lives on the stack for as long as the modal run lasts. Preparar comes first, so the
// document's rows are already loaded when it appears.
void TEstoqueEntrega::Ativar(const QString& empresa, const QString& numero, QWidget* parent)
{
    TEstoqueEntrega janela(parent);
    janela.Preparar(empresa, numero);
    janela.setWindowState(Qt::WindowMaximized);
    ExecModal(janela);
}

// SigaFiltroClick reads the filter boxes, so they must be filled before it is called. The two
// members keep the document for new rows even after the boxes are cleared or changed.
void TEstoqueEntrega::Preparar(const QString& empresa, const QString& numero)
{
    empresa_ = empresa;
    numero_ = numero;
    FtNumero->setText(numero);
    FtEmpresa->setText(empresa);
    SigaFiltroClick();
    DbgEntrega->setFocus();
}

Dataset& TEstoqueEntrega::Ativo()
{
    return Dados(grade_);
}

// Translates a grid number into its dataset. The index is not checked, so a caller must pass 0 to
// 3.
Dataset& TEstoqueEntrega::Dados(int grade)
{
    Dataset* dados[] = {&EtEntrega, &EtMontagem, &EtManutencao, &EtFabrica};
    return *dados[grade];
}

// Shows the current row's observation in the grid's memo and decides whether it may be typed in.
// It has to be called after anything that changes the row or its state, as the memo does not
// follow the dataset by itself.
void TEstoqueEntrega::MostrarObservacao(int grade)
{
    Dataset& d = Dados(grade);
    // A row being included counts as a row even when the dataset is otherwise empty; without the
    // second test the first row of a grid could not receive an observation.
    const bool linha = d.active() && (!d.isEmpty() || d.state() == Dataset::State::Insert);
    const bool incluindo = d.state() == Dataset::State::Insert;
    // setPlainText also emits textChanged. The flag makes ObservacaoDigitada ignore that signal,
    // since otherwise merely moving to a row would put it in edit.
    mostrandoObservacao_ = true;
    memos_[grade]->setPlainText(linha ? d.fieldByName("observacao").asString() : QString());
    mostrandoObservacao_ = false;
    // The same rule as for the cells: a stored row needs the right to alter, while a row being
    // included is open under the right that let it in.
    memos_[grade]->setReadOnly(!linha || !(incluindo || PodeAlterarGrade(grade)));
}

// A typed observation puts its row in edit, as a typed cell does.
void TEstoqueEntrega::ObservacaoDigitada(int grade)
{
    if (mostrandoObservacao_ || memos_[grade]->isReadOnly())
        return;
    Dataset& d = Dados(grade);
    if (!d.active() || (d.isEmpty() && d.state() != Dataset::State::Insert))
        return;
    if (d.state() == Dataset::State::Browse)
        d.edit();
    // The whole text goes to the field at each change, so a save started from any place finds the
    // observation up to date, with no need for the memo to lose the focus.
    d.fieldByName("observacao").setRaw(memos_[grade]->toPlainText());
}

// Fills the calculated columns of one row by looking up other tables. A delivery or an assembly
// row can take up to four queries, so calculating 50 such rows can mean 200 round trips; another
// lookup here is paid once per row.
void TEstoqueEntrega::Calcular(Dataset& d)
{
    if (&d == &EtEntrega) {
        // The customer is not stored in the delivery: it is looked up in the sale by number and
        // company. When F3 changes either of them, the row must be recalculated for the name to
        // follow.
        const QString cliente = TextoConsultaEntrega(
            "select cliente from venda where numero=" + ColocarAspas(d.fieldByName("numero").asString()) +
            " and empresa=" + ColocarAspas(d.fieldByName("empresa").asString()) + " limit 1");
        d.fieldByName("nomecliente").setRaw(cliente);
        const auto fones = QvDbGlobal().Rede.query(
            "select FoneResidencial,Celular,FoneComercial from cliente where fantasia=" +
            ColocarAspas(cliente) + " limit 1");
        QString numtel;
        // The three phones are joined with single spaces and a null one leaves its place empty:
        // with just the business phone "555" the text is two spaces and then "555". No matching
        // customer leaves it blank.
        if (!fones.rows.empty())
            numtel = fones.rows.front()[0].value_or(QString()) + " " +
                     fones.rows.front()[1].value_or(QString()) + " " +
                     fones.rows.front()[2].value_or(QString());
        d.fieldByName("numtel").setRaw(numtel);
        d.fieldByName("motorista").setRaw(Apelido(d.fieldByName("id_motorista").asString()));
        const QString id = d.fieldByName("id_usuario").asString();
        // The deliveries show the user's `nome`, while the other three grids show the `apelido`.
        d.fieldByName("usuario").setRaw(id.toInt() > 0
                                            ? TextoConsultaEntrega("select nome from vendedor where "
                                                                   "id_vendedor=" +
                                                                   ColocarAspas(id) + " limit 1")
                                            : QString());
        return;
    }
    d.fieldByName("usuario").setRaw(Apelido(d.fieldByName("id_usuario").asString()));
    // The user is the single calculated column of the assistance and the factory, so their rows
    // stop here. Going on would ask them for fields they don't have.
    if (&d != &EtMontagem)
        return;
    const auto item = QvDbGlobal().Rede.query(
        "select codigo,descricao,qtde,precovenda,vldesconto,total from vendadet where recno=" +
        ColocarAspas(d.fieldByName("id_vendadet").asString()) + " limit 1");
    // These names pair by position with the columns of the select above; a change in one list
    // needs the same change in the other.
    const char* campos[] = {"produtocodigo", "produtodescricao", "produtoqtde",
                            "precovenda",    "vldesconto",       "total"};
    // When the sold item is not found, the fields receive no value instead of a zero, so the
    // quantity and amounts appear blank.
    for (int i = 0; i < 6; ++i)
        d.fieldByName(campos[i]).setRaw(item.rows.empty() ? std::optional<QString>() : item.rows.front()[i]);
    const QString montador = d.fieldByName("id_montador").asString();
    d.fieldByName("montador").setRaw(Apelido(montador));
    d.fieldByName("montadortelefonecalc")
        .setRaw(montador.toInt() > 0
                    ? TextoConsultaEntrega("select fonecelular from vendedor where id_vendedor=" +
                                           ColocarAspas(montador) + " limit 1")
                    : QString());
}

// Reloads the assembly rows of the current delivery, then everything below them. With no delivery
// the key is "0", so the grid is still opened and has its columns, on a key that is meant to match
// no row.
void TEstoqueEntrega::SeguirEntrega()
{
    const QString recno = EtEntrega.active() && !EtEntrega.isEmpty()
                              ? EtEntrega.fieldByName("recno").asString()
                              : QStringLiteral("0");
    EtMontagem.close();
    const QString empresa =
        EtEntrega.active() && !EtEntrega.isEmpty() ? EtEntrega.fieldByName("empresa").asString() : QString();
    // The manufacturer box is read at each move between deliveries, so a text typed there takes
    // effect on the next move even before the filter is run. The newest items come first.
    EtMontagem.setSql("select * from etmontagem where id_entrega=" + ColocarAspas(recno) +
                      CondicaoFabricanteMontagem(QvDbGlobal().Rede, recno, empresa, FtFabricante->text()) +
                      " order by recno desc");
    EtMontagem.open();
    MostrarObservacao(0);
    // Called outright instead of being left to afterScroll, so the last two grids are reloaded
    // also when the delivery has no assembly row to move to.
    SeguirMontagem();
}

// Reloads the assistance and the factory for the current assembly item. With no item, key "0"
// serves to empty both, as it does for the assembly grid.
void TEstoqueEntrega::SeguirMontagem()
{
    const QString recno = EtMontagem.active() && !EtMontagem.isEmpty()
                              ? EtMontagem.fieldByName("recno").asString()
                              : QStringLiteral("0");
    // Both tables hang on the same key, so one loop serves them. Each is closed before its SQL
    // changes, and the latest deadline comes first.
    for (auto [ds, tabela] : {std::pair{&EtManutencao, "etmanutencao"}, std::pair{&EtFabrica, "etfabrica"}}) {
        ds->close();
        ds->setSql(QString("select * from ") + tabela + " where id_montagem=" + ColocarAspas(recno) +
                   " order by prazosolucao desc");
        ds->open();
    }
    // The assembly's memo is included because this runs whenever its row changes; the other two
    // have just been reopened and may stand on other rows.
    for (int grade : {1, 2, 3})
        MostrarObservacao(grade);
}

// Builds the filter panel and leaves it hidden; BtFiltro shows it. The boxes are still in use
// while it is hidden, as Preparar fills them and runs the query from them.
void TEstoqueEntrega::MontarFiltro()
{
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    PnFiltro->setFrameShape(QFrame::Panel);
    auto* g = new QGridLayout(PnFiltro);
    g->addWidget(new QLabel("Filtrar", PnFiltro), 0, 0, 1, 6);
    int n = 0;
    // `calendario` names the caption that, clicked, opens the date picker for its box.
    auto campo = [&](QLineEdit*& e, const char* nome, const char* rotulo, bool data = false,
                     const char* calendario = nullptr) {
        e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        if (data)
            e->setPlaceholderText("dd/mm/aaaa");
        // Three label and box pairs fit in a row, below the title in row 0. For the fifth box n is
        // 4: row 1 + 4 / 3 = 2, column (4 % 3) * 2 = 2, with the box itself in column 3.
        const int linha = 1 + n / 3, coluna = (n % 3) * 2;
        const QString texto = QString::fromUtf8(rotulo);
        if (calendario)
            g->addWidget(RotuloCalendario(PnFiltro, calendario, texto, e), linha, coluna);
        else
            g->addWidget(new QLabel(texto, PnFiltro), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
        ++n;
    };
    campo(FtNumero, "FtNumero", "Número");
    campo(FtEmpresa, "FtEmpresa", "Empresa");
    campo(FtNomeCliente, "FtNomeCliente", "Nome cliente");
    campo(FtPrazoInicio, "FtPrazoInicio", "Prazo início", true, "LbPrazoInicio");
    campo(FtPrazoFim, "FtPrazoFim", "Prazo fim", true);
    campo(FtMotorista, "FtMotorista", "Motorista");
    campo(FtMontador, "FtMontador", "Montador");
    campo(FtMontagemInicio, "FtMontagemInicio", "Montagem início", true, "LbMontagemInicio");
    campo(FtMontagemFim, "FtMontagemFim", "Montagem fim", true, "LbMontagemFim");
    campo(FtEntregaInicio, "FtEntregaInicio", "Entrega início", true, "LbEntregaInicio");
    campo(FtEntregaFim, "FtEntregaFim", "Entrega fim", true, "LbEntregaFim");
    campo(FtAssistenciaInicio, "FtAssistenciaInicio", "Prazo", true, "LbAssistenciaInicio");
    campo(FtAssistenciaFim, "FtAssistenciaFim", "Prazo", true, "LbAssistenciaFim");
    campo(FtFabricante, "FtFabricante", "Fabricante (idêntico)");
    // The first row below the boxes. With 14 boxes the last one, n = 13, sits in row 1 + 13 / 3 =
    // 5, and this gives 2 + 14 / 3 = 6.
    const int linha = 2 + n / 3;
    CkEntregaAtrasada = new QCheckBox("Entrega fora do prazo", PnFiltro);
    CkEntregaAtrasada->setObjectName("CkEntregaAtrasada");
    CkObs = new QCheckBox("com observação preenchida", PnFiltro);
    CkObs->setObjectName("CkObs");
    cksql = new QCheckBox("mostrar sintaxe do comando Sql", PnFiltro);
    cksql->setObjectName("cksql");
    CbAssistencia = new QComboBox(PnFiltro);
    CbAssistencia->setObjectName("CbAssistencia");
    // SigaFiltroClick passes the position of the chosen entry, not its text, so changing the order
    // here changes what the query is asked for.
    CbAssistencia->addItems(
        {"Pendente com atraso", "Pendente sem atraso", "Concluído com atraso", "Concluído no prazo"});
    g->addWidget(CkEntregaAtrasada, linha, 0, 1, 2);
    g->addWidget(CkObs, linha, 2, 1, 2);
    g->addWidget(CbAssistencia, linha, 4, 1, 2);
    g->addWidget(cksql, linha + 1, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    const struct
    {
        const char* nome;
        const char* texto;
        void (TEstoqueEntrega::*acao)();
    } acoes[] = {{"SigaFiltro", "Executar (Alt + F)", &TEstoqueEntrega::SigaFiltroClick},
                 {"CancelaFiltro", "Cancelar Filtro", &TEstoqueEntrega::CancelaFiltroClick},
                 {"LimparFiltro", "Limpar", &TEstoqueEntrega::LimparFiltroClick}};
    for (const auto& a : acoes) {
        auto* b = new QPushButton(QString::fromUtf8(a.texto), PnFiltro);
        b->setObjectName(a.nome);
        if (QString(a.nome) == "LimparFiltro")
            b->setToolTip("apaga todos as selecões de filtro");
        // The member pointer is copied into the lambda because the `acoes` array is local and no
        // longer exists when the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, acao = a.acao] { (this->*acao)(); });
        botoes->addWidget(b);
    }
    auto* saida = new QPushButton("Saída", PnFiltro);
    saida->setObjectName("SaidaFiltro");
    // Closes the panel without running or clearing anything; what was typed stays in the boxes.
    connect(saida, &QPushButton::clicked, PnFiltro, &QWidget::hide);
    botoes->addWidget(saida);
    g->addLayout(botoes, linha + 2, 0, 1, 6);
    PnFiltro->hide();
}

// Gathers the boxes into a filter, has the SQL built from it and reopens the deliveries. The
// manufacturer is not among the values gathered: SeguirEntrega applies it to the assembly items,
// not to the deliveries.
void TEstoqueEntrega::SigaFiltroClick()
{
    FiltroEntrega f;
    f.numero = FtNumero->text();
    f.empresa = FtEmpresa->text();
    f.nomeCliente = FtNomeCliente->text();
    f.motorista = FtMotorista->text();
    f.montador = FtMontador->text();
    // Dates are trimmed, so a box holding just spaces goes on as empty; the other texts are passed
    // as typed.
    auto data = [](QLineEdit* e) { return e->text().trimmed(); };
    f.prazoInicio = data(FtPrazoInicio);
    f.prazoFim = data(FtPrazoFim);
    f.entregaInicio = data(FtEntregaInicio);
    f.entregaFim = data(FtEntregaFim);
    f.montagemInicio = data(FtMontagemInicio);
    f.montagemFim = data(FtMontagemFim);
    f.assistenciaInicio = data(FtAssistenciaInicio);
    f.assistenciaFim = data(FtAssistenciaFim);
    f.entregaAtrasada = CkEntregaAtrasada->isChecked();
    f.opcaoAssistencia = CbAssistencia->currentIndex();
    f.comObservacao = CkObs->isChecked();
    // Today's date goes in the same day-first form that the date boxes ask for.
    f.hoje = DataHoje().toString("dd/MM/yyyy");
    consulta = MontarConsultaEntregas(f);
    // Shown before the query is opened, so the text can be read even when the database then
    // rejects it.
    if (cksql->isChecked())
        MostrarMensagem(consulta.sql, "sintaxe do Sql", "OK");
    EtEntrega.close();
    EtEntrega.setSql(consulta.sql);
    EtEntrega.open();
    // Needed also when the filter finds nothing, so that the lower grids and the memos don't keep
    // the rows of the former result.
    SeguirEntrega();
    PnFiltro->hide();
}

void TEstoqueEntrega::LimparFiltroClick()
{
    for (QLineEdit* e : {FtNumero, FtEmpresa, FtNomeCliente, FtMotorista, FtPrazoInicio, FtPrazoFim,
                         FtEntregaInicio, FtEntregaFim, FtMontagemInicio, FtMontagemFim})
        e->clear();
    CkObs->setChecked(false);
}

void TEstoqueEntrega::CancelaFiltroClick()
{
    // The boxes must be emptied first, because the query is built from them. New rows still take
    // the document given to Preparar.
    LimparFiltroClick();
    SigaFiltroClick();
}

// Makes a grid the one the toolbar acts on. Calling it with the current number saves nothing and
// just sets the buttons again, which is how the constructor uses it.
void TEstoqueEntrega::EntrarGrade(int grade)
{
    // The save goes before the change of `grade_` because BtGravarClick posts the dataset that
    // `grade_` names. Going from the assembly (1) to the assistance (2) posts the assembly row
    // while the number is still 1; if the post is refused by an exception, the number stays 1.
    if (grade != grade_ &&
        (Ativo().state() == Dataset::State::Edit || Ativo().state() == Dataset::State::Insert))
        BtGravarClick();
    grade_ = grade;
    BtIncluir->setEnabled(TemDireito(DireitosGrades[grade][0], false));
    BtExcluir->setEnabled(TemDireito(DireitosGrades[grade][1], false));
    BtAlterar->setEnabled(PodeAlterarGrade(grade));
}

// Starts a new row in the active grid, once the row it depends on exists. The lower levels need
// their parent's key: an assembly item needs a delivery, and an assistance or factory row needs an
// assembly item.
void TEstoqueEntrega::BtIncluirClick()
{
    switch (grade_) {
    case 0:
        EtEntrega.append();
        break;
    case 1: {
        if (!EtEntrega.active() || EtEntrega.isEmpty())
            MostrarMensagem(NomeUsuario + ", defina primeiro os dados da entrega !!!", "Atenção", "ERRO",
                            {.foco = DbgEntrega});
        const QString empresa = EtEntrega.fieldByName("empresa").asString();
        const QString numero = EtEntrega.fieldByName("numero").asString();
        QString escolhido;
        try {
            // The search is limited to the items of this delivery's document and gives back the
            // `recno` of the sold item, which becomes `id_vendadet`.
            escolhido = AbrirAjudaF3(
                "vendadet", "rede", "codigo", "total", "descricao", "Itens da venda", 100, 80, 250, 450, {},
                "recno", " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero),
                nullptr, {}, true, {}, {});
        } catch (const SilentAbort&) {
        }
        // A cancelled search ends here with nothing chosen, before the append, so no half-filled
        // row is left behind. F3Funcionario recognises this case by the missing Insert state.
        if (escolhido.trimmed().isEmpty())
            return;
        EtMontagem.append();
        // The keys are set here because the assembly dataset has no onNewRecord handler, unlike
        // the other three.
        EtMontagem.fieldByName("id_vendadet").setRaw(escolhido.trimmed());
        EtMontagem.fieldByName("id_usuario").setRaw(IdVendedorUsuario);
        EtMontagem.fieldByName("id_entrega").setRaw(EtEntrega.fieldByName("recno").asString());
        break;
    }
    case 2:
    case 3:
        if (!EtMontagem.active() || EtMontagem.isEmpty())
            MostrarMensagem(NomeUsuario + ", defina primeiro os itens da montagem !!!", "Atenção", "ERRO",
                            {.foco = DbgMontagem});
        (grade_ == 2 ? EtManutencao : EtFabrica).append();
        break;
    }
    // The dataset is now in Insert, which clears the former row's text from the memo and opens it
    // for typing.
    MostrarObservacao(grade_);
    grades_[grade_]->setFocus();
}

// Posts the active grid's pending row and reloads what depends on it. With nothing pending it does
// nothing, so it can be called without a check.
void TEstoqueEntrega::BtGravarClick()
{
    Dataset& d = Ativo();
    if (d.state() != Dataset::State::Edit && d.state() != Dataset::State::Insert)
        return;
    d.post();
    // Taken after the post and before the refresh, since the refresh may leave the cursor on
    // another row; locate then uses it to return to the saved one.
    const QString recno = d.fieldByName("recno").asString();
    if (&d == &EtEntrega) {
        d.refresh();
        d.locate({"recno"}, {recno}, false);
        // Also brings in the assembly items that afterPost may have just added for this delivery.
        SeguirEntrega();
    } else if (&d == &EtMontagem) {
        SeguirMontagem();
    } else {
        // Reopens the assistance and the factory so that the saved row takes its place in the
        // deadline order; the focus then goes back to the grid that was in use.
        SeguirMontagem();
        grades_[grade_]->setFocus();
    }
}

void TEstoqueEntrega::BtCancelarClick()
{
    Ativo().cancel();
    // The memo still holds the text typed before the cancel, so it is filled again from the
    // restored row.
    MostrarObservacao(grade_);
}

// The right to alter is not asked here: EntrarGrade disables the button when it is missing. An
// empty grid has no row to put in edit and is left alone.
void TEstoqueEntrega::BtAlterarClick()
{
    if (Ativo().active() && !Ativo().isEmpty())
        Ativo().edit();
}

// Deletes the active grid's row after the dependency checks and the user's confirmation. Only the
// delivery and the assembly item have a refusal to check, as they are the ones with rows hanging
// on them in this window.
void TEstoqueEntrega::BtExcluirClick()
{
    Dataset& d = Ativo();
    if (!d.active() || d.isEmpty())
        return;
    const QString recno = d.fieldByName("recno").asString();
    QString pergunta, tabela;
    if (&d == &EtEntrega) {
        // The reason for a refusal is looked for before the question is asked, so the user does
        // not confirm a deletion that is then denied.
        if (const QString recusa = RecusaExcluirEntrega(QvDbGlobal().Rede, recno); !recusa.isEmpty())
            MostrarMensagem(recusa, "Atenção", "ERRO", {.foco = DbgEntrega});
        pergunta = NomeUsuario + ", deseja excluir a entrega [ " + d.fieldByName("empresa").asString() + " " +
                   d.fieldByName("numero").asString() + " ] ?";
        tabela = "etentrega";
    } else if (&d == &EtMontagem) {
        if (const QString recusa = RecusaExcluirMontagem(QvDbGlobal().Rede, recno); !recusa.isEmpty())
            MostrarMensagem(recusa, "Atenção", "ERRO", {.foco = DbgMontagem});
        pergunta = NomeUsuario + ", deseja excluir o ítem de montagem [ " +
                   d.fieldByName("produtodescricao").asString() + " ] ?";
        tabela = "etmontagem";
    } else if (&d == &EtManutencao) {
        pergunta = NomeUsuario + ", deseja excluir o ítem da Assistência técnica [ " + recno + " ] ?";
        tabela = "etmanutencao";
    } else {
        pergunta = NomeUsuario + ", deseja excluir o ítem da Fábrica [ " + recno + " ] ?";
        tabela = "etfabrica";
    }
    // Any answer other than "SIM" keeps the row.
    if (MostrarMensagem(pergunta, "Responda-me", "?") != "SIM")
        return;
    // The row is removed by a direct command on its key, not through the dataset, which therefore
    // still shows it until the reload below.
    QvDbGlobal().Rede.execute("delete from " + tabela + " where recno=" + ColocarAspas(recno));
    // The reload starts at the level of the deleted row: a delivery refreshes its own list and all
    // below, an assembly item reopens the assembly grid through SeguirEntrega, and the last two
    // are reopened by SeguirMontagem.
    if (&d == &EtEntrega) {
        d.refresh();
        SeguirEntrega();
    } else if (&d == &EtMontagem) {
        SeguirEntrega();
    } else {
        SeguirMontagem();
    }
}

// Enter moves to the next column. On the last column the delivery grid saves its pending
// change, or with nothing pending goes back to "Prazo"; the assembly grid saves its row and
// goes to "Montador [F3]".
void TEstoqueEntrega::EnterGrade(int grade)
{
    QTableView* t = grades_[grade];
    const QModelIndex atual = t->currentIndex();
    if (!atual.isValid())
        return;
    // The deliveries have 8 columns, numbered 0 to 7: Enter in column 6 goes to 7, and in column 7
    // it falls through to the save below.
    if (atual.column() < t->model()->columnCount() - 1) {
        t->setCurrentIndex(t->model()->index(atual.row(), atual.column() + 1));
        return;
    }
    // In the assistance and factory grids, Enter on the last column neither saves nor moves.
    if (grade > 1)
        return;
    // BtGravarClick posts the dataset named by `grade_`, so the two numbers must agree before it
    // is called.
    if (grade_ != grade)
        EntrarGrade(grade);
    Dataset& d = grade == 0 ? EtEntrega : EtMontagem;
    // Noted before the save, because afterwards the dataset is no longer in Edit or Insert and the
    // two cases below could not be told apart.
    const bool pendente = d.state() == Dataset::State::Edit || d.state() == Dataset::State::Insert;
    if (pendente)
        BtGravarClick();
    if (grade == 0 && pendente) {
        t->setFocus();
        return;
    }
    const QString destino = grade == 0 ? "prazoentrega" : "montador";
    // The save may reload the grid and leave it without a current cell; the first row is then
    // used.
    const int linha = t->currentIndex().isValid() ? t->currentIndex().row() : 0;
    if (const int c = d.active() ? modelos_[grade]->columnOfField(destino) : -1; c >= 0)
        t->setCurrentIndex(t->model()->index(linha, c));
    t->setFocus();
}

// F3 on "Motorista [F3]" or "Montador [F3]": the employees of that kind; the chosen one's key
// goes into the row.
void TEstoqueEntrega::F3Funcionario(int grade)
{
    QTableView* t = grades_[grade];
    const int campo =
        t->currentIndex().isValid() ? modelos_[grade]->fieldIndex(t->currentIndex().column()) : -1;
    Dataset& d = grade == 0 ? EtEntrega : EtMontagem;
    const QString coluna = campo >= 0 && d.active() ? d.field(campo).name().toLower() : QString();
    // One word serves two purposes: the name of the calculated column the cursor must be on, and
    // the value sought in the employees' `tipo`.
    const QString tipo = grade == 0 ? "motorista" : "montador";
    // An empty assembly grid has no cell to stand on: F3 there is the fitter's search, and the
    // grid first gets its row (the sold item chosen), then its fitter.
    const bool montagemVazia = grade == 1 && (!EtMontagem.active() || EtMontagem.isEmpty());
    if (coluna != tipo && !montagemVazia)
        return;
    if (montagemVazia) {
        // BtIncluirClick includes in the active grid, so the assembly must become that grid first.
        if (grade_ != 1)
            EntrarGrade(1);
        BtIncluirClick();
        // No row in Insert means that the search for the sold item was cancelled, and there is
        // nothing to give a fitter to.
        if (EtMontagem.state() != Dataset::State::Insert)
            return;
    }
    QString escolhido;
    try {
        escolhido = AbrirAjudaF3("vendedor", "rede", "apelido", "tipo", "empresa", "Tabela de funcionários",
                                 150, 80, 100, 350, {}, "id_vendedor",
                                 " where empresa<>" + ColocarAspas("") +
                                     " and id_vendedor>0 and tipo=" + ColocarAspas(tipo),
                                 t, {}, true, {}, {});
    } catch (const SilentAbort&) {
    }
    if (escolhido.trimmed().isEmpty())
        return;
    // A row being included is already open for writing, so only a row at rest is put in edit.
    if (d.state() == Dataset::State::Browse)
        d.edit();
    d.fieldByName(grade == 0 ? "id_motorista" : "id_montador").setRaw(escolhido.trimmed());
    // The grid shows the nickname, a calculated column, while the line above changed just the key.
    // Without this the former name would stay on screen.
    d.recalculate();
}

// F3 on the delivery's "Empresa" (the active companies) or "Número" (the documents of the row's
// company); true when the column was one of them.
bool TEstoqueEntrega::F3EmpresaNumero()
{
    const int campo = DbgEntrega->currentIndex().isValid()
                          ? modelos_[0]->fieldIndex(DbgEntrega->currentIndex().column())
                          : -1;
    const QString coluna =
        campo >= 0 && EtEntrega.active() ? EtEntrega.field(campo).name().toLower() : QString();
    // False tells eventFilter that the column was neither of the two, and it then tries the
    // driver's search.
    if ((coluna != "empresa" && coluna != "numero") || !EtEntrega.active())
        return false;
    const QString empresa = EtEntrega.isEmpty() ? QString() : EtEntrega.fieldByName("empresa").asString();
    // The number search lists one company's documents, so it has no meaning until the row has a
    // company.
    if (coluna == "numero" && empresa.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", defina primeiro a empresa da venda !!!", "Atenção", "ERRO",
                        {.foco = DbgEntrega});
        return true;
    }
    QString escolhido;
    try {
        escolhido =
            coluna == "empresa"
                ? AbrirAjudaF3("empresa", "rede", "descricao", {}, {}, "Tabela de empresas", 250, 0, 0, 300,
                               {}, "descricao", " where ativo<>" + ColocarAspas("N"), DbgEntrega, {}, true,
                               {}, {})
                : AbrirAjudaF3("venda", "rede", "numero", "cliente", "data",
                               "Documentos da empresa " + empresa, 150, 200, 80, 450, {}, "numero",
                               " where empresa=" + ColocarAspas(empresa), DbgEntrega, {}, true, {}, {});
    } catch (const SilentAbort&) {
    }
    // A cancelled search still returns true: the key was meant for this column, and the driver's
    // search must not open after it.
    if (escolhido.trimmed().isEmpty())
        return true;
    if (EtEntrega.isEmpty())
        EtEntrega.append();
    else if (EtEntrega.state() == Dataset::State::Browse)
        EtEntrega.edit();
    // `coluna` is both the column the cursor is on and the field to write, so one line serves the
    // company and the number.
    EtEntrega.fieldByName(coluna).setRaw(escolhido.trimmed());
    // The customer's name and phones are looked up by company and number, so they must be read
    // again after either changes.
    EtEntrega.recalculate();
    return true;
}

void TEstoqueEntrega::BtPesquisaSatisfacaoClick()
{
    showMinimized();
    AbrirJanela("TFrmQvPesquisa", "Pesquisa de satisfação");
    showMaximized();
    // Giving the focus to the deliveries also makes them the active grid through the event filter,
    // which saves a row left pending in another one.
    DbgEntrega->setFocus();
}

// Sees the events of the grids and memos before they do. It follows the focus to keep `grade_`
// right and takes over the keys with a meaning of their own here; returning true keeps such a key
// from the grid's usual handling.
bool TEstoqueEntrega::eventFilter(QObject* objeto, QEvent* evento)
{
    for (int i = 0; i < int(memos_.size()); ++i)
        if (objeto == memos_[i]) {
            // An entered memo is light yellow and its grid's dataset the one the buttons act on.
            if (evento->type() == QEvent::FocusIn) {
                // A memo has the same number as its grid, so entering it counts as entering the
                // grid: a row pending elsewhere is saved, while one pending in this same grid
                // stays open.
                if (grade_ != i)
                    EntrarGrade(i);
                memos_[i]->setStyleSheet("QPlainTextEdit { background-color: rgb(255, 255, 128); }");
            } else if (evento->type() == QEvent::FocusOut) {
                memos_[i]->setStyleSheet({});
            }
        }
    for (int i = 0; i < int(grades_.size()); ++i)
        if (objeto == grades_[i]) {
            if (evento->type() == QEvent::FocusIn && grade_ != i)
                EntrarGrade(i);
            if (evento->type() == QEvent::KeyPress) {
                // The cast is valid because a KeyPress event is a QKeyEvent; it must stay behind
                // the type test.
                auto* tecla = static_cast<QKeyEvent*>(evento);
                // Rows are added only through "Incluir"; Ctrl+Delete deletes nothing.
                if (tecla->key() == Qt::Key_Insert ||
                    (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)))
                    return true;
                if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                    EnterGrade(i);
                    return true;
                }
                if (tecla->key() == Qt::Key_F3 && (i == 0 || i == 1)) {
                    // In the deliveries the company and number are tried first and the driver only
                    // when the cursor is on neither. The assembly goes straight to its fitter.
                    if (i != 0 || !F3EmpresaNumero())
                        F3Funcionario(i);
                    return true;
                }
                if (tecla->key() == Qt::Key_Escape) {
                    close();
                    return true;
                }
            }
        }
    // What was not taken above, the focus events included, goes on to the base class, so the grids
    // and memos still react to it as usual.
    return QDialog::eventFilter(objeto, evento);
}
