/*
 * Shows the prospects of the table clipot in a grid, edits the current one in tabbed fields, and
 * converts, sets aside, deletes, imports, mails and prints them. MontarLista fills the grid from
 * Condicao and ordem_ and selects the first row; that selection fires lerRegistro, which loads the
 * record into Campos and its bookings through LerVisitas. Editado holds the recno being edited, 0
 * for a new prospect, while incluindo_ and alterado_ tell whether something is unsaved. Rebuilding
 * the list therefore reloads the fields, so actions on the stored row call gravarPendente first,
 * and an inclusion must start after the list is built.
 */
#include "organizer/ui/cliente_potencial.h"

#include "organizer/agenda_visita_regras.h"
#include "organizer/listagens_organizador.h"
#include "organizer/mensageiro_regras.h"
#include "organizer/sql_organizador.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/atendimento.h"
#include "core/documents/document_counters.h"
#include "core/net/internet.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/report_dispatch.h"
#include "registries/endereco_cep.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/consulta_cnpj.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The record, its visits and the list are read and written through this one connection, fetched
// anew on each call instead of being kept by the window.
Connection& RedeProspecto()
{
    return QvDbGlobal().Rede;
}

// The fields typed into by nobody: the moments of inclusion, of the last contact and of the
// e-mail confirmations.
const QStringList& CamposCinzentosProspecto()
{
    // The names are the keys of Campos. The constructor makes these fields read only, eventFilter
    // refuses typing in them and BtGravarClick leaves them out of the saved record, so a column
    // added here changes all three.
    static const QStringList campos{"inclusao", "contato", "emailconfirmadoquando", "email1confirmadoquando"};
    return campos;
}
} // namespace

// Builds the window in an order that matters: the fields go into Campos first, then their signals,
// limits and captions are attached, and the rights come last, when the buttons they disable exist.
// It loads no list; whoever creates the window has to call MontarLista.
TClientePotencial::TClientePotencial(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ClientePotencial");
    // Closing frees the window, so no pointer to it may be used afterwards. A window that is never
    // shown has to be deleted by hand, as EditarCliente does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Cliente Potencial");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const char* dica) {
        // The caption is the object name without its first two letters: "BtGravar" gives "Gravar".
        // Renaming a button here changes what the user reads.
        b = new QPushButton(QString::fromUtf8(nome).mid(2), this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setToolTip(QString::fromUtf8(dica));
        barra->addWidget(b);
    };
    botao(BtIncluir, "BtIncluir", "Incluir Novo");
    botao(BtGravar, "BtGravar", "Salvar registro (Alt + S)");
    botao(BtCancelar, "BtCancelar", "Cancelar (Alt + L)");
    botao(BtRefresh, "BtRefresh", "Rearumar Arquivo (Alt + R)");
    botao(BtExcluir, "BtExcluir", "Excluir registro (Alt + R)");
    botao(BtStandBy, "BtStandBy", "converter cliente para posterior Análise (Alt + B)");
    botao(BtConverter, "BtConverter", "Converter para cliente (Alt + C)");
    botao(BtAgendaVisita, "BtAgendaVisita", "Agendar visita");
    botao(BtFiltro, "BtFiltro", "Selecionar clientes");
    botao(BtImportar, "BtImportar", "Importar arquivo txt com dados dos clientes potenciais");
    botao(BtListaEmail, "BtListaEmail", "Gera Arquivo com Lista de Email");
    botao(BtParlenk, "BtParlenk", "Gerar atendimento no parlenk para Prospecção de cliente");
    botao(BtEmail, "BtEmail", "Criar arquivo com lista de email");
    botao(BtImprimir, "BtImprimir", "Preview de Impressão (Alt + P)");
    botao(BtSaida, "BtSaida", "Saída");
    layout->addLayout(barra);
    Grade = new QTableWidget(this);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Grade, 1);

    // The record's pages; the grey fields are shown and never written.
    Paginas = new QTabWidget(this);
    static const struct
    {
        const char* coluna;
        const char* rotulo;
        // Indexes the array formularios, not the tabs: the visits page is later inserted as tab 1,
        // which moves Internet to tab 2 while its number here stays 1.
        int pagina; // 0 Dados complementares, 1 Internet, 2 Dados concorrente, 3 Rede Social
    } CamposProspecto[] = {
        {"inclusao", "Inclusão", 0},
        {"contato", "Contato", 0},
        {"fantasia", "Nome Fantasia", 0},
        {"nome", "Razão Social", 0},
        {"empresa", "Empresa (F3)", 0},
        {"tipocli", "Qualificação", 0},
        {"apelido", "Nome Contato", 0},
        {"cgc", "C.N.P.J.", 0},
        {"inscricaoestadual", "Inscrição Estadual", 0},
        {"inscricaomunicipal", "Inscrição Municipal", 0},
        {"cpf", "CPF", 0},
        {"identidade", "Identidade", 0},
        {"nascimento", "Nascimento", 0},
        {"cep", "CEP", 0},
        {"endereco", "Endereço", 0},
        {"numero", "Número", 0},
        {"bairro", "Bairro", 0},
        {"cidade", "Cidade", 0},
        {"estado", "Estado", 0},
        {"uf", "UF", 0},
        {"pais", "País", 0},
        {"fonecomercial", "Fone Comercial", 0},
        {"fonecobranca", "Telefone Financeiro", 0},
        {"foneresidencial", "Fone Residêncial", 0},
        {"celular", "Celular", 0},
        {"fax", "Fax", 0},
        {"indicacao", "Indicação", 0},
        {"ciente", "Mídia Indicação", 0},
        {"vendedor", "Vendedor", 0},
        {"atividade", "Atividade", 0},
        {"planosaude", "Plano de Saúde", 0},
        {"situacao", "Situação", 0},
        {"codigo", "Código", 0},
        {"extra1", "Extra1", 0},
        {"extra2", "Extra2", 0},
        {"historico", "Obs.:", 0},
        {"email", "Email", 1},
        {"emailconfirmadoquem", "Confirmado por", 1},
        {"emailconfirmadoquando", "Confirmado em", 1},
        {"email1", "Email alternativo", 1},
        {"email1confirmadoquem", "Confirmado por", 1},
        {"email1confirmadoquando", "Confirmado em", 1},
        {"email1pergunta1", "Pergunta 1", 1},
        {"email1resposta1", "Resposta 1", 1},
        {"email1pergunta2", "Pergunta 2", 1},
        {"email1resposta2", "Resposta 2", 1},
        {"email1pergunta3", "Pergunta 3", 1},
        {"email1resposta3", "Resposta 3", 1},
        {"concorrentenome", "Concorrente", 2},
        {"concorrenteservico", "Serviço", 2},
        {"concorrentevalor", "Valor", 2},
        {"concorrenteobs", "Observação", 2},
        {"facebook", "Facebook", 3},
        {"twitter", "Twitter", 3},
        {"whatsapp", "WhatsApp", 3},
    };
    QFormLayout* formularios[4];
    for (const char* titulo : {"Dados complementares", "Internet", "Dados concorrente", "Rede Social"}) {
        auto* pagina = new QWidget(Paginas);
        // count() is read before addTab, so the four pages land at 0, 1, 2 and 3, in the order of
        // the titles. The titles must keep the order that the pagina numbers of the table assume.
        formularios[Paginas->count()] = new QFormLayout(pagina);
        Paginas->addTab(pagina, QString::fromUtf8(titulo));
    }
    for (const auto& c : CamposProspecto) {
        auto* campo = new QLineEdit(this);
        const QString coluna = QString::fromUtf8(c.coluna);
        campo->setObjectName(coluna);
        // The key is the column name in clipot and is used as such in SQL: lerRegistro selects the
        // keys of this map, and BtGravarClick hands them on as the columns to save. A key that is
        // no column would break the reading of each record.
        Campos.insert(coluna, campo);
        if (CamposCinzentosProspecto().contains(coluna)) {
            campo->setReadOnly(true);
            campo->setStyleSheet("background-color: silver");
            campo->installEventFilter(this); // typing there is told it is refused
        }
        formularios[c.pagina]->addRow(QString::fromUtf8(c.rotulo), campo);
    }
    // The status bar names the record's state: "Inclusão" for a new prospect, "Alteração" once an
    // existing one is changed, nothing while it is only shown.
    StatusBar = new QLabel(this);
    StatusBar->setObjectName("StatusBar");
    for (QLineEdit* campo : Campos)
        connect(campo, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires when code sets the text, so loading a record raises this flag
            // too. lerRegistro and BtGravarClick lower it again once they are done with the
            // fields.
            alterado_ = true;
            if (!incluindo_ && Editado)
                StatusBar->setText("Alteração");
        });
    // A text field takes no more than its column holds; the address, district and city go on to
    // the next field once full.
    for (const ColumnInfo& coluna : RedeProspecto().query("select * from clipot limit 0").columns)
        if (QLineEdit* campo = Campos.value(coluna.name.toLower());
            campo && coluna.length > 0 && !coluna.binary &&
            (coluna.type == 15 || coluna.type == 253 || coluna.type == 254)) // varchar, char
            campo->setMaxLength(coluna.length);
    for (const char* coluna : {"endereco", "bairro", "cidade"})
        connect(Campos[coluna], &QLineEdit::textEdited, this, [this, coluna](const QString& texto) {
            // Depends on the limits set just above. textEdited fires for typing but not for
            // setText, so loading a record with a full address does not move the focus.
            if (texto.size() >= Campos[coluna]->maxLength())
                focusNextChild();
        });
    // The two free fields are captioned by the global settings.
    for (const char* extra : {"Extra1", "Extra2"})
        if (const QString titulo = Settings().text(QString("Cliente") + extra); !titulo.isEmpty())
            if (auto* rotulo =
                    qobject_cast<QLabel*>(formularios[0]->labelForField(Campos[QString(extra).toLower()])))
                rotulo->setText(titulo);
    // A classification's caption opens its table's editor, which writes the chosen value back.
    static const struct
    {
        // The key in Campos of the field the caption belongs to, and the field the editor is given
        // to write the chosen value into.
        const char* coluna;
        const char* tabela;
        const char* modo;
        const char* direito;
        const char* dica;
    } RotulosComTabela[] = {
        {"indicacao", "Indicacao", "", "indicacaover", "Click aqui para editar a tabela de indicação"},
        {"tipocli", "tipocli", "M", "tipocliver",
         "Click aqui para editar a tabela de qualificação de cliente"},
        {"ciente", "origemindicacao", "", "origemindicacaover",
         "Click aqui para editar a tabela de origem de indicação"},
        {"situacao", "situacao", "", "situacaosecundariaalterar",
         "Click aqui para editar a tabela de situação"},
    };
    for (const auto& r : RotulosComTabela)
        if (auto* rotulo = qobject_cast<QLabel*>(formularios[0]->labelForField(Campos[r.coluna]))) {
            rotulo->setObjectName(QString("Lb") + r.coluna);
            rotulo->setToolTip(QString::fromUtf8(r.dica));
            rotulo->setCursor(Qt::PointingHandCursor);
            // These four properties carry the table's row to eventFilter, which reads them back by
            // the same names when the label is clicked. A name changed in one place must change in
            // the other.
            rotulo->setProperty("colunaCadastro", QString::fromUtf8(r.coluna));
            rotulo->setProperty("tabelaCadastro", QString::fromUtf8(r.tabela));
            rotulo->setProperty("modoCadastro", QString::fromUtf8(r.modo));
            rotulo->setProperty("direitoCadastro", QString::fromUtf8(r.direito));
            rotulo->installEventFilter(this);
        }
    // The competitor's value takes the decimal comma for a typed point.
    connect(Campos["concorrentevalor"], &QLineEdit::textEdited, this, [this](const QString& texto) {
        // A typed "1234.5" becomes "1234,5". setText does not emit textEdited, so the handler does
        // not call itself.
        if (texto.contains('.'))
            Campos["concorrentevalor"]->setText(QString(texto).replace('.', ','));
    });
    // The state's name and code follow each other.
    for (const char* coluna : {"estado", "uf"})
        connect(Campos[coluna], &QLineEdit::editingFinished, this, [this, coluna] {
            // Typing the name looks up the code and the other way round. An empty answer leaves
            // the other field as it is, and since setText does not emit editingFinished, the two
            // fields do not keep triggering each other.
            const QString outro = EstadoOuUf(RedeProspecto(), coluna, Campos[coluna]->text());
            QLineEdit* par = Campos[QString(coluna) == "estado" ? "uf" : "estado"];
            if (!outro.isEmpty() && par->text() != outro)
                par->setText(outro);
        });
    connect(Campos["cep"], &QLineEdit::editingFinished, this, &TClientePotencial::CepDigitado);
    // Leaving for the save button leaves the check to the save, which asks it once.
    connect(Campos["cgc"], &QLineEdit::editingFinished, this, [this] {
        // When editingFinished comes from a loss of focus, the focus has already moved, so the
        // widget read here is the one the user went to. BtGravarClick calls CgcDigitado itself.
        if (focusWidget() != BtGravar)
            CgcDigitado();
    });
    // Entering a classification field drops its table's values down under it.
    for (const char* coluna :
         {"tipocli", "vendedor", "atividade", "planosaude", "indicacao", "ciente", "situacao"})
        Campos[coluna]->installEventFilter(this);
    LbPesquisarCnpj = new QPushButton("Pesquisar CNPJ", this);
    LbPesquisarCnpj->setObjectName("LbPesquisarCnpj");
    LbPesquisarCnpj->setToolTip("Pesquisar CNPJ na Sefaz");
    LbPesquisarCnpj->setFlat(true);
    int linhaCnpj = 0;
    QFormLayout::ItemRole papel;
    // The row is asked of the form instead of being written as a number, so the button stays right
    // under the CNPJ when fields are added to the table above it.
    formularios[0]->getWidgetPosition(Campos["cgc"], &linhaCnpj, &papel);
    formularios[0]->insertRow(linhaCnpj + 1, LbPesquisarCnpj);
    connect(LbPesquisarCnpj, &QPushButton::clicked, this, &TClientePotencial::PesquisarCnpjClick);

    // The visits of the current prospect.
    auto* visitas = new QWidget(Paginas);
    auto* layoutVisitas = new QVBoxLayout(visitas);
    GradeVisitas = new QTableWidget(visitas);
    GradeVisitas->setObjectName("GradeVisitas");
    GradeVisitas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeVisitas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ObservacaoVisita = new QPlainTextEdit(visitas);
    ObservacaoVisita->setReadOnly(true);
    BtData = new QPushButton("&Data", visitas);
    BtData->setObjectName("BtData");
    connect(BtData, &QPushButton::clicked, this, [] { MostrarCalendario(nullptr, {}, 0, 0); });
    layoutVisitas->addWidget(BtData, 0, Qt::AlignLeft);
    layoutVisitas->addWidget(GradeVisitas, 1);
    layoutVisitas->addWidget(ObservacaoVisita);
    // Inserted second, after the four form pages were numbered. BtExcluirClick recognises this
    // page by its widget and not by its index, so moving the tab does not change what gets
    // deleted.
    Paginas->insertTab(1, visitas, "Visitas");
    connect(GradeVisitas, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // The test covers -1, which Qt passes when no cell is current, and the moments when
        // LerVisitas is rebuilding the grid and the observations are not filled yet.
        ObservacaoVisita->setPlainText(
            linha >= 0 && linha < ObservacoesVisitas.size() ? ObservacoesVisitas[linha] : QString());
    });
    layout->addWidget(Paginas);

    auto* paineis = new QFormLayout;
    // The filter fields come from a table that gives the control name, the label and the member of
    // the filter each one feeds. SigaFiltroClick walks the same table to read them, so a new
    // filter field needs its entry there and no code here.
    for (const CampoFiltroProspecto& c : CamposFiltroProspecto) {
        auto* campo = new QLineEdit(this);
        campo->setObjectName(QString::fromUtf8(c.controle));
        CamposFiltro.insert(campo->objectName(), campo);
        paineis->addRow(QString::fromUtf8(c.rotulo), campo);
    }
    FtTipoPessoa = new QComboBox(this);
    // The blank entry has to stay first: LimparFiltroClick goes back to index 0 to mean no choice.
    FtTipoPessoa->addItems({QString(), "Física", "Juridica"});
    paineis->addRow("Juridica ou Física", FtTipoPessoa);
    SigaFiltro = new QPushButton("Executar (Alt + F)", this);
    CancelaFiltro = new QPushButton("Cancelar Filtro", this);
    CancelaFiltro->setObjectName("CancelaFiltro");
    LimparFiltro = new QPushButton("Limpar", this);
    LimparFiltro->setObjectName("LimparFiltro");
    LimparFiltro->setToolTip("apaga todos as selecões de filtro");
    auto* botoesFiltro = new QHBoxLayout;
    for (QPushButton* b : {SigaFiltro, CancelaFiltro, LimparFiltro})
        botoesFiltro->addWidget(b);
    paineis->addRow(botoesFiltro);
    EdArquivo = new QLineEdit(this);
    EdAtividadeImportar = new QComboBox(this);
    EdAtividadeImportar->setEditable(true);
    EdVendedorImportar = new QComboBox(this);
    EdVendedorImportar->setEditable(true);
    SigaTxt = new QPushButton("Importar txt agora", this);
    paineis->addRow("Nome do Arquivo Para Importar txt (Local)", EdArquivo);
    paineis->addRow("Atividade", EdAtividadeImportar);
    paineis->addRow("Vendedor", EdVendedorImportar);
    paineis->addRow(SigaTxt);
    EdNomeLista = new QLineEdit(this);
    SigaListaEmail = new QPushButton("Gerar Email", this);
    paineis->addRow(" Nome do Arquivo Para Gravar", EdNomeLista);
    paineis->addRow(SigaListaEmail);
    CbAtividadeProspeccao = new QComboBox(this);
    SigaProspectar = new QPushButton("Gerar atendimento no parlenk", this);
    paineis->addRow("Prospecção de clientes", CbAtividadeProspeccao);
    paineis->addRow(SigaProspectar);
    Processando = new QLabel(this);
    paineis->addRow("Processando", Processando);
    layout->addLayout(paineis);
    layout->addWidget(StatusBar);

    connect(BtIncluir, &QPushButton::clicked, this, &TClientePotencial::BtIncluirClick);
    connect(BtGravar, &QPushButton::clicked, this, &TClientePotencial::BtGravarClick);
    // Any change of the current cell, a move to another column included, reads the record again
    // from the table. This drops unsaved text and ends an inclusion, and it is also how a rebuilt
    // list gets its record into the fields.
    connect(Grade, &QTableWidget::currentCellChanged, this, [this] { lerRegistro(); });
    connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TClientePotencial::GradeTitleClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TClientePotencial::BtExcluirClick);
    connect(BtStandBy, &QPushButton::clicked, this, &TClientePotencial::BtStandByClick);
    connect(BtConverter, &QPushButton::clicked, this, &TClientePotencial::BtConverterClick);
    connect(BtAgendaVisita, &QPushButton::clicked, this,
            [] { AbrirJanela("TAgendaVisita", "Agenda de visita"); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] { CamposFiltro["EdNomeCliente"]->setFocus(); });
    connect(SigaFiltro, &QPushButton::clicked, this, &TClientePotencial::SigaFiltroClick);
    connect(CancelaFiltro, &QPushButton::clicked, this, &TClientePotencial::CancelaFiltroClick);
    connect(LimparFiltro, &QPushButton::clicked, this, &TClientePotencial::LimparFiltroClick);
    connect(BtImportar, &QPushButton::clicked, this, [this] {
        // Both lists are filled at each click, so activities and salespeople registered while the
        // window is open are offered.
        CarregarCombo(EdAtividadeImportar, &RedeProspecto(), "Atividad", "Atividade", {}, {}, true, true);
        CarregarCombo(EdVendedorImportar, &RedeProspecto(), "vendedor", "nome", {}, {}, true, true);
        FileRequest pedido;
        pedido.title = "Importar txt";
        pedido.folder = PastaPrograma() + "/txt";
        pedido.filter = "Txt (*.txt)";
        pedido.parent = this;
        const QStringList escolhido = DialogService::current().chooseFiles(pedido);
        // A cancelled choice gives an empty list, and then the file name already in the field
        // stays.
        if (!escolhido.isEmpty() && QFile::exists(escolhido.first()))
            EdArquivo->setText(escolhido.first());
        EdAtividadeImportar->setFocus();
    });
    connect(SigaTxt, &QPushButton::clicked, this, &TClientePotencial::SigaTxtClick);
    connect(BtListaEmail, &QPushButton::clicked, this, [this] { EdNomeLista->setFocus(); });
    connect(SigaListaEmail, &QPushButton::clicked, this, &TClientePotencial::SigaListaEmailClick);
    connect(BtParlenk, &QPushButton::clicked, this, [this] {
        // Emptied first, or each click would add the same activities again below the earlier ones.
        CbAtividadeProspeccao->clear();
        for (const auto& l :
             RedeProspecto()
                 .query("select NomeAtividade from icatividade where tipoatividade='Automática Dolmex'")
                 .rows)
            CbAtividadeProspeccao->addItem(l[0].value_or(QString()));
        CbAtividadeProspeccao->setFocus();
    });
    connect(SigaProspectar, &QPushButton::clicked, this, &TClientePotencial::SigaProspectarClick);
    // A button whose right the user lacks stays disabled.
    for (const auto& [b, chave] : {std::pair{BtIncluir, "clientepotencialincluir"},
                                   {BtExcluir, "clientepotencialexcluir"},
                                   {BtConverter, "clientepotencialconverter"},
                                   {BtAgendaVisita, "agendavisitaver"},
                                   {BtImprimir, "clientepotencialimprimir"}})
        if (!TemDireito(QString::fromUtf8(chave), false)) {
            // The disabled state is the test itself further on: the shortcuts look at isEnabled
            // before clicking, and EditarCliente asks BtIncluir whether the user may include.
            // Enabling one of these buttons elsewhere would give the right back.
            b->setEnabled(false);
            b->setToolTip("Sem direito de acesso");
        }
    // Without the right to see other salespeople's prospects, the user sees only his own.
    if (!TemDireito("cliveroutrovendedor", false)) {
        QLineEdit* vendedor = CamposFiltro["EdVendedor"];
        vendedor->setText(NomeDoUsuarioLogado(RedeProspecto()));
        // Read only here doubles as the mark of a user limited to his own prospects.
        // CancelaFiltroClick, LimparFiltroClick and EditarCliente test isReadOnly on this field,
        // so it must not be set for another reason.
        vendedor->setReadOnly(true);
        vendedor->setStyleSheet("background-color: silver");
    }
    connect(BtEmail, &QPushButton::clicked, this, &TClientePotencial::BtEmailClick);
    connect(BtImprimir, &QPushButton::clicked, this, &TClientePotencial::SigaImprimirClick);
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    // Cancelling reads the row current in the grid again, which both throws away the typed text
    // and leaves the inclusion mode.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { lerRegistro(); });
    connect(BtRefresh, &QPushButton::clicked, this, [this] { MontarLista(); });
    // Alt with a button's letter acts when that button is enabled; Insert starts a new prospect.
    // Alt+F in the filter's fields runs the filter.
    for (const auto& [tecla, b] : {std::pair{Qt::ALT | Qt::Key_F, BtFiltro},
                                   {Qt::ALT | Qt::Key_P, BtImprimir},
                                   {Qt::ALT | Qt::Key_L, BtCancelar},
                                   {Qt::ALT | Qt::Key_R, BtRefresh},
                                   {Qt::ALT | Qt::Key_S, BtGravar},
                                   {Qt::ALT | Qt::Key_B, BtStandBy},
                                   {Qt::ALT | Qt::Key_C, BtConverter},
                                   {Qt::ALT | Qt::Key_E, BtExcluir},
                                   {QKeyCombination(Qt::Key_Insert), BtIncluir}})
        connect(new QShortcut(QKeySequence(tecla), this), &QShortcut::activated, this, [this, b] {
            // The same key has two meanings by focus: inside a filter field it runs the filter,
            // elsewhere it clicks the button, which moves the focus to the first filter field.
            if (b == BtFiltro && CamposFiltro.values().contains(qobject_cast<QLineEdit*>(focusWidget())))
                return SigaFiltroClick();
            if (b->isEnabled())
                b->click();
        });
    // Enter walks the fields and Esc closes the form; the list grid takes its own Enter.
    Grade->setProperty("enterProprio", true);
    // eventFilter is what answers Enter for the grid; without this line the property set above
    // would leave the key with no one to move the column.
    Grade->installEventFilter(this);
    // F3 on the list's company and on the booking's salesperson opens the search help.
    AtalhoTecla(this, QKeySequence(Qt::Key_F3), [this] {
        if (focusWidget() == Grade && Grade->currentColumn() == ColunaEmpresaGrade)
            EmpresaF3();
        // An empty list has no current column; F3 there is told to include a booking first.
        else if (focusWidget() == GradeVisitas &&
                 (GradeVisitas->rowCount() == 0 || GradeVisitas->currentColumn() == 0))
            VendedorVisitaF3();
    });
    AjustarTela(this);
    resize(1000, 640);
    // A right click on a control opens the help at its name.
    AjudaPeloBotaoDireito(this, true);
    // Nothing has been typed yet, and gravarPendente must not find a change to save in a window
    // just built.
    alterado_ = false;
}

// The list grid's columns, in their order; a title click sorts by the column's own name.
static const QStringList& ColunasListaProspecto()
{
    // Position matters: MontarLista selects these names and puts them under its own titles by
    // index, the recno has to be first because atual() reads it from column 0, and the column
    // constants used for company, trade name and name must match this order.
    static const QStringList colunas = {"recno",   "Inclusao", "id_cliente", "Contato",
                                        "Empresa", "Fantasia", "Nome",       "Apelido",
                                        "FoneResidencial", "Cidade", "Vendedor"};
    return colunas;
}

// Sorts the list by the clicked column. It is refused during an inclusion because rebuilding the
// list selects a row, and loading that row would overwrite what is being typed.
void TClientePotencial::GradeTitleClick(int coluna)
{
    if (incluindo_) {
        MostrarMensagem(NomeUsuario +
                            " Você está em modo de Inclusão não é possível redefinir order de exibição !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        Grade->setFocus();
        return;
    }
    if (coluna < 0 || coluna >= ColunasListaProspecto().size())
        return;
    // The name comes from the fixed list and not from the title shown, so it can go into the SQL
    // as it is. The order is ascending, and a second click on the same title gives the same order
    // again.
    ordem_ = ColunasListaProspecto()[coluna];
    MontarLista();
}

// Rebuilds grid and window title from Condicao, ordem_ and filtrado_. Condicao.condicao is either
// empty or a whole clause with its own "where", so it is put straight after the table name. A
// given legenda replaces both usual wordings of the title.
void TClientePotencial::MontarLista(const QString& legenda)
{
    // Only the list no filter ran on is cut to 100 rows: a filter with no field filled lists all.
    const bool inicial = !filtrado_ && Condicao.condicao.isEmpty();
    const QString limite = inicial ? " limit 0,100" : QString();
    const ResultSet r =
        RedeProspecto().query("select " + ColunasListaProspecto().join(',') + " from clipot " +
                              Condicao.condicao + " order by " + ordem_ + limite);
    // The moment of the last contact is shown beside the inclusion, as the record shows it.
    const QStringList titulos{"recno",        "Inclusão",         "Id",     "Contato",
                              "Empresa (F3)", "Nome Fantasia",    "Razão Social",
                              "Nome Contato", "Fone Residêncial", "Cidade", "Vendedor"};
    // clear() drops the header items as well, which is why titles and colours are set again on
    // each run.
    Grade->clear();
    Grade->setColumnCount(int(titulos.size()));
    Grade->setHorizontalHeaderLabels(titulos);
    // The titles in the system's solid colour, the ordering column's highlighted green.
    const int ordenada = int(ColunasListaProspecto().indexOf(ordem_));
    for (int c = 0; c < Grade->columnCount(); ++c)
        if (QTableWidgetItem* titulo = Grade->horizontalHeaderItem(c)) {
            // When ordem_ is not one of the listed columns the index is -1, no column equals it,
            // and all titles keep the solid colour.
            titulo->setBackground(c == ordenada ? QColor(0, 128, 0) : EstadoVariaveis().CorSolida);
            titulo->setForeground(c == ordenada ? QColor(Qt::white) : EstadoVariaveis().CorSolidaFonte);
        }
    // Hidden, yet needed: atual() takes the record's key from this column.
    Grade->setColumnHidden(0, true);
    Grade->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < int(titulos.size()); ++c)
            Grade->setItem(i, c, new QTableWidgetItem(r.rows[size_t(i)][size_t(c)].value_or(QString())));
    // This selection fires currentCellChanged and through it lerRegistro, so on return Editado and
    // the fields belong to the first row. A caller that wants another row has to select it
    // afterwards.
    if (!r.rows.empty())
        Grade->selectRow(0);
    // Counts with the condition but without the cut, so the title can say 2350 while the grid
    // holds 100 rows. A count gives one row even when nothing matches, so front() has something to
    // read.
    const QString total = RedeProspecto()
                              .query("select count(recno) from clipot " + Condicao.condicao)
                              .rows.front()[0]
                              .value_or("0");
    // A clinic (any clinic kind set) calls its prospects patients; the filtered wording keeps the
    // doubled "s" the screen has always shown.
    const bool clinica = !Settings().text("TipoClinica").isEmpty();
    if (!legenda.isEmpty())
        setWindowTitle(total + " " + legenda);
    else if (inicial)
        setWindowTitle(total + (clinica ? " Paciente(s) Potencial(is) Mostrado apenas 100 - use Filtro"
                                        : " Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro"));
    else
        setWindowTitle(total + (clinica ? " Pacientes(s) Potencial(is)" : " Cliente(s) Potencial(is)"));
}

// The recno of the grid's current row, or 0 when there is none. Zero means "no record" throughout:
// the actions refuse on it, and as Editado it stands for a new prospect.
qint64 TClientePotencial::atual() const
{
    const int linha = Grade->currentRow();
    return linha < 0 || !Grade->item(linha, 0) ? 0 : Grade->item(linha, 0)->text().toLongLong();
}

// Taken from the grid and not from the field, so a trade name typed but not saved is not used to
// look for visits, documents or e-mail.
QString TClientePotencial::fantasiaAtual() const
{
    const int linha = Grade->currentRow();
    return linha < 0 || !Grade->item(linha, ColunaFantasiaGrade) ? QString()
                                                                 : Grade->item(linha, ColunaFantasiaGrade)->text();
}

bool TClientePotencial::perguntar(const QString& texto)
{
    // Anything other than "SIM" counts as a no. The user's name is put directly before the text,
    // so the text has to bring its own comma and space.
    return MostrarMensagem(NomeUsuario + texto, "Responda-me", "?", {.cor = Amarelo}) == "SIM";
}

void TClientePotencial::recusar(const QString& texto)
{
    // Adds the comma and space after the user's name; recusarJunto is for texts that bring their
    // own beginning.
    MostrarMensagem(NomeUsuario + ", " + texto, "Atenção", "ERRO", {.cor = Vermelho});
}

void TClientePotencial::recusarJunto(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "ERRO", {.cor = Vermelho});
}

// Turns the filter fields into Condicao and lists again. Filtro is overwritten field by field, so
// a value put there by other means, such as the name EditarCliente looks for, is replaced by what
// the fields show.
void TClientePotencial::SigaFiltroClick()
{
    // c.valor is a pointer to a member of Filtro, so the loop fills each member from the control
    // that the table pairs with it.
    for (const CampoFiltroProspecto& c : CamposFiltroProspecto)
        Filtro.*c.valor = CamposFiltro[QString::fromUtf8(c.controle)]->text();
    Filtro.tipoPessoa = FtTipoPessoa->currentText();
    Condicao = MontarFiltroProspecto(Filtro);
    filtrado_ = true;
    BtFiltro->setToolTip(Condicao.condicao.isEmpty() ? "Filtrar clientes" : "Filtro ativo");
    MontarLista();
}

void TClientePotencial::CancelaFiltroClick()
{
    // The fields keep what was typed; a user who sees only his own prospects keeps that limit.
    Condicao = {};
    // Back to the opening state, where MontarLista cuts the list to 100 rows, unless the
    // salesperson's limit below sets it again.
    filtrado_ = false;
    if (QLineEdit* vendedor = CamposFiltro["EdVendedor"]; vendedor->isReadOnly()) {
        // The limit is rebuilt from the read-only field. If this were left out, cancelling the
        // filter would show a limited user the prospects of the other salespeople.
        Condicao.condicao = " where vendedor like " + PadraoComecaCom(vendedor->text());
        filtrado_ = true;
    }
    BtFiltro->setToolTip(Condicao.condicao.isEmpty() ? "Filtrar clientes" : "Filtro ativo");
    MontarLista();
}

// Empties the controls but touches neither Filtro nor Condicao, so the list keeps its filter until
// SigaFiltroClick runs. The read-only salesperson is skipped because it carries the user's limit.
void TClientePotencial::LimparFiltroClick()
{
    for (QLineEdit* campo : CamposFiltro)
        if (!campo->isReadOnly())
            campo->clear();
    FtTipoPessoa->setCurrentIndex(0);
}

void TClientePotencial::BtStandByClick()
{
    // What is being typed is saved first: the stored row is what goes aside.
    if (!gravarPendente())
        return;
    // Tested after the save and not before: saving rebuilds the list and may change the current
    // row.
    if (!atual()) {
        MostrarMensagem(NomeUsuario + ", não existem dados para serem convertidos !!!", "Atenção...", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    if (!perguntar(", Deseja Converter o Cliente Potencial em Cliente Stand-By ?"))
        return;
    // An empty text means it was done; anything else is the reason for the refusal. The list is
    // rebuilt in both cases.
    if (const QString recusa = ColocarEmStandBy(RedeProspecto(), atual(), AgoraServidor(RedeProspecto()));
        !recusa.isEmpty()) {
        // A prospect a document still names is refused by the delete rule, in its own words.
        if (recusa.startsWith("Impossível Excluir"))
            MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho});
        else
            recusar(recusa);
    }
    MontarLista();
}

void TClientePotencial::BtConverterClick()
{
    // What is being typed is saved first: the stored row is what converts.
    if (!gravarPendente())
        return;
    if (!atual()) {
        MostrarMensagem(NomeUsuario + ", não existem dados para serem convertidos !!!", "Atenção...", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    if (!perguntar(", deseja converter o cliente potencial em cliente definitivo ?"))
        return;
    // Kept before the conversion, because the log entry needs the name of the converted prospect
    // and MontarLista then moves to another row.
    const QString fantasia = fantasiaAtual();
    if (const QString recusa = ConverterEmCliente(RedeProspecto(), atual(), AgoraServidor(RedeProspecto()));
        !recusa.isEmpty()) {
        // Here a refusal leaves without rebuilding the list, so the same row stays current and
        // neither the log nor the question about a visit follows.
        recusar(recusa);
        return;
    }
    GravarLog("Cenversão", "Conversão de Cliente Potencial [" + fantasia + "] em Cliente Definitivo.");
    MontarLista();
    if (perguntar(", deseja marcar visita ?"))
        AbrirJanela("TAgendaVisita", "Agenda de visita");
}

// Deletes a booking or the prospect, depending on the tab in front. A prospect is deleted after
// three tests in this order: a current row, the user's "SIM", and no use of its name elsewhere.
void TClientePotencial::BtExcluirClick()
{
    // On the visits page the button deletes the chosen booking.
    if (Paginas->currentWidget() == GradeVisitas->parentWidget()) {
        const int linha = GradeVisitas->currentRow();
        if (GradeVisitas->rowCount() == 0 || linha < 0) {
            recusar("Impossível Excluir, Arquivo de Agenda Vazio !!!");
            return;
        }
        if (!perguntar(", Deseja Excluir o Agendamento do dia [ " + GradeVisitas->item(linha, 1)->text() +
                       " ] ?"))
            return;
        // RecnosVisitas runs parallel to the rows of the visits grid, so the row number finds the
        // key. LerVisitas then rebuilds both together.
        RedeProspecto().execute("delete from agenda where recno=" + ColocarAspas(RecnosVisitas.value(linha)));
        LerVisitas();
        return;
    }
    if (!atual()) {
        recusar("Impossível Excluir, Arquivo Vazio !!!");
        return;
    }
    if (!perguntar(", Deseja Excluir [ " + Grade->item(Grade->currentRow(), ColunaNomeGrade)->text() + " ] ?"))
        return;
    // The text returned is already the whole message for the user, so it is shown without the
    // user's name; an empty one lets the deletion go on.
    if (const QString uso = ProspectoEmUso(RedeProspecto(), fantasiaAtual()); !uso.isEmpty()) {
        MostrarMensagem(uso, "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    RedeProspecto().execute("delete from clipot where recno=" + ColocarAspas(QString::number(atual())));
    MontarLista("Clientes Potenciais");
}

// Imports a text file, giving each prospect the activity and salesperson chosen here. The three
// refusals come before anything is read, and their texts begin with a space because recusarJunto
// adds none.
void TClientePotencial::SigaTxtClick()
{
    if (EdArquivo->text().isEmpty())
        return recusarJunto(
            " nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!");
    if (EdAtividadeImportar->currentText().isEmpty())
        return recusarJunto(" Atividade não pode ficar em branco !!!");
    if (EdVendedorImportar->currentText().isEmpty())
        return recusarJunto(" nome do vendedor não pode ficar em branco !!!");
    QString erro;
    const int feitas = ImportarProspectos(
        RedeProspecto(), EdArquivo->text(), EdAtividadeImportar->currentText(),
        EdVendedorImportar->currentText(), AgoraServidor(RedeProspecto()), erro,
        [this](int n, const QString& nome) { Processando->setText(QString::number(n) + " - " + nome); });
    // The count is shown and the list rebuilt even when erro was filled, so the user sees how far
    // the import got along with the reason it stopped.
    Processando->setText(QString::number(feitas) + " - concluído");
    if (!erro.isEmpty())
        recusar(erro);
    MontarLista();
}

void TClientePotencial::SigaListaEmailClick()
{
    const QString pasta = PastaPrograma() + "/txt";
    // An empty path is how a missing list name comes back, and nothing is created on disk before
    // this test.
    const QString arquivo = ArquivoListaEmail(pasta, EdNomeLista->text());
    if (arquivo.isEmpty())
        return recusar("você deve colocar um nome da Lista que será Gerada !!!");
    QDir().mkpath(pasta);
    // Opening truncates, so a list of the same name already in the folder is replaced without a
    // question.
    QFile f(arquivo);
    // The list as the grid shows it: its order, and the cut to 100 rows of the list no filter ran on.
    const bool inicial = !filtrado_ && Condicao.condicao.isEmpty();
    const QByteArray dados =
        ConteudoListaEmail(RedeProspecto(), Condicao.condicao, ordem_, inicial ? 100 : 0).toUtf8();
    // A full disk shows only on the write or its flush: a list cut short is no list.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(dados) != dados.size() || !f.flush())
        return recusar("não foi possível gravar o arquivo [" + arquivo + "] !!!");
    f.close();
    MostrarMensagem(NomeUsuario + ", Arquivo [" + QFileInfo(arquivo).fileName() + "] Gerado na Pasta [" +
                        pasta + "] !!!",
                    "Atenção", "OK", {.cor = Verde});
}

// Opens one service record of the chosen activity for each prospect that meets the current
// condition. Prospects that already have one of this activity are skipped, so running it again
// does not open them twice.
void TClientePotencial::SigaProspectarClick()
{
    const QString atividade = CbAtividadeProspeccao->currentText();
    if (atividade.isEmpty())
        return recusarJunto(" nome do atividade não pode ficar em branco !!!");
    if (!perguntar(", tem certeza que quer gerar atendimento para todos os clientes filtrados ?"))
        return;
    Connection& rede = RedeProspecto();
    const ResultSet def = rede.query("select Prazo,EnviarTexto from icatividade where NomeAtividade=" +
                                     ColocarAspas(atividade));
    // An activity not found, a null or a text that is no number all give 0, which the deadline
    // below takes as 3 days.
    const int prazo = def.rows.empty() ? 0 : def.rows.front()[0].value_or("0").toInt();
    const QString texto = def.rows.empty() ? QString() : TextoBlobOrganizador(def.rows.front()[1]);
    // With the server at 10/03 and a term of 5 the limit is 15/03 at 17:00:00; with 0 it is 13/03
    // at the same hour. The days are calendar days, weekends included.
    const QString limite =
        AgoraServidor(rede).date().addDays(prazo > 0 ? prazo : 3).toString("dd/MM/yyyy") + " 17:00:00";
    // The cut to 100 rows does not apply here: with no filter active the loop goes through the
    // whole table and not just the rows on screen.
    for (const auto& p : rede.query("select fantasia from clipot " + Condicao.condicao).rows) {
        const QString fantasia = p[0].value_or(QString());
        if (!rede.query("select recno from atendcli where ResumoProblema=" + ColocarAspas(atividade) +
                        " and Cliente=" + ColocarAspas(fantasia) + " limit 0,1")
                 .rows.empty())
            continue;
        QString numero;
        // Asked for after the skip test, so a prospect passed over does not use up a document
        // number. The number comes back in numero.
        ProximoNumeroDocumento(EmpresaUsuario, "AT", "concluid", {}, numero);
        RegistrarAtendimento(numero, atividade, "NORMAL", "NIVARO", "9.99.999", fantasia, "O MESMO", texto,
                             {}, limite, {}, {}, {}, {});
        Processando->setText(fantasia);
    }
}

// Loads the grid's current row into the fields and resets the editing state. With no current row
// the key is 0, the query finds nothing and all fields are emptied.
void TClientePotencial::lerRegistro()
{
    // Lowered before the fields are filled: loading a row means that any inclusion under way is
    // over.
    incluindo_ = false;
    Editado = atual();
    // The consent to a repeated CNPJ was given for the previous record and must not carry over to
    // this one.
    cnpjAceito_.clear();
    // The columns are selected in the order of the map's keys and read back by walking the same
    // map, so the position i matches as long as both use Campos unchanged.
    const ResultSet r = RedeProspecto().query("select " + QStringList(Campos.keys()).join(',') +
                                              " from clipot where recno=" + QString::number(Editado));
    int i = 0;
    for (auto it = Campos.cbegin(); it != Campos.cend(); ++it) {
        QString texto = r.rows.empty() ? QString() : r.rows.front()[size_t(i++)].value_or(QString());
        // "1980-05-17" becomes "17/05/1980", the form BtGravarClick checks. A zero date such as
        // "0000-00-00" is no valid QDate and shows as empty.
        if (it.key() == "nascimento" && !texto.isEmpty())
            texto = QDate::fromString(texto.left(10), "yyyy-MM-dd").toString("dd/MM/yyyy");
        else if (it.key() == "concorrentevalor")
            texto.replace('.', ',');
        it.value()->setText(texto);
    }
    // Has to follow the loop: each setText above raised the flag and may have written "Alteração"
    // in the status bar.
    alterado_ = false;
    StatusBar->clear();
    LerVisitas();
}

// Saves what is pending and tells whether the caller may go on. It judges by the flags:
// BtGravarClick lowers them when it saves and leaves them raised when it stops early, so a refused
// field or a "no" to the question also stops the caller.
bool TClientePotencial::gravarPendente()
{
    if (!incluindo_ && !alterado_)
        return true;
    BtGravarClick();
    return !incluindo_ && !alterado_;
}

void TClientePotencial::LerVisitas()
{
    // Bookings are tied to the prospect by trade name and not by key. The first five columns
    // follow the order of the titles, then come the observation at 5 and the recno at 6, which the
    // loop reads by those numbers.
    const ResultSet r =
        RedeProspecto().query("select Vendedor,DataInicio,DataFim,Contato,VendaGerada,Observacao,recno from "
                              "agenda where Fantasia=" +
                              ColocarAspas(fantasiaAtual()) + " order by DataInicio");
    const QStringList titulos{"Vendedor [F3]", "Data Inicio", "Data Fim", "Contato", "Venda Gerada"};
    GradeVisitas->clear();
    GradeVisitas->setColumnCount(int(titulos.size()));
    GradeVisitas->setHorizontalHeaderLabels(titulos);
    // Without a current prospect the name is empty, and bookings that have no name would match it;
    // they belong to nobody here, so no row is shown.
    GradeVisitas->setRowCount(fantasiaAtual().isEmpty() ? 0 : int(r.rows.size()));
    // Observations and keys are refilled in step with the rows. The three must stay the same
    // length, because the selected row number indexes both lists.
    ObservacoesVisitas.clear();
    RecnosVisitas.clear();
    for (int l = 0; l < GradeVisitas->rowCount(); ++l) {
        RecnosVisitas << r.rows[size_t(l)][6].value_or(QString());
        for (int c = 0; c < int(titulos.size()); ++c)
            GradeVisitas->setItem(l, c,
                                  new QTableWidgetItem(r.rows[size_t(l)][size_t(c)].value_or(QString())));
        ObservacoesVisitas << TextoBlobOrganizador(r.rows[size_t(l)][5]);
    }
    // value(0) gives an empty text when there are no visits, which clears the observation of the
    // previous prospect.
    ObservacaoVisita->setPlainText(ObservacoesVisitas.value(0));
    if (GradeVisitas->rowCount())
        GradeVisitas->selectRow(0);
}

namespace {
// The drop-down of each classification field: its table, column, connection and rows shown.
struct ListaCampoProspecto
{
    const char* coluna;
    const char* tabela;
    const char* colunaTabela;
    // The connection's name as handed to AbrirComboF3: "tmp" for the salespeople's working table
    // and "rede" for the others.
    const char* conexao;
    // The height of the list counted in field heights: a field 22 pixels high with 9 rows gives a
    // list of 198 pixels.
    int linhas;
};
constexpr ListaCampoProspecto ListasCamposProspecto[] = {
    {"tipocli", "tipocli", "tipo", "rede", 9},         {"vendedor", "ventp", "nome", "tmp", 7},
    {"atividade", "atividad", "atividade", "rede", 9}, {"planosaude", "convenio", "planosaude", "rede", 9},
    {"indicacao", "indica", "Indicacao", "rede", 9},   {"ciente", "ciente", "Descricao", "rede", 9},
    {"situacao", "situacao", "situacao", "rede", 7},
};
} // namespace

// Serves three kinds of widget: the grid for Enter, the clickable captions, and the fields for
// refused typing, Delete and the drop-down lists. Returning true keeps the event from the widget;
// whatever is not handled goes on to the base class.
bool TClientePotencial::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter in the list moves to the next column; from the last one to the qualification field.
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return QWidget::eventFilter(objeto, evento);
        // Starts one to the right of the current column and passes over hidden ones, such as the
        // recno. With no current column, -1 + 1 gives 0, which is hidden, so the walk stops at 1.
        int proxima = Grade->currentColumn() + 1;
        while (proxima < Grade->columnCount() && Grade->isColumnHidden(proxima))
            ++proxima;
        if (proxima < Grade->columnCount() && Grade->currentRow() >= 0) {
            Grade->setCurrentCell(Grade->currentRow(), proxima);
        } else {
            // The page comes first because a field on a tab that is not shown cannot take the
            // focus. This setFocus has no Tab or mouse reason, so the list of qualifications does
            // not drop down by itself.
            Paginas->setCurrentIndex(0);
            Campos["tipocli"]->setFocus();
        }
        return true;
    }
    // Just the captions of RotulosComTabela have this filter installed among the labels, so the
    // properties read below are there.
    if (auto* rotulo = qobject_cast<QLabel*>(objeto);
        rotulo && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        // The exception must not leave this function: Qt does not support exceptions passing
        // through its event delivery.
        try {
            AbrirCadastroTabela(rotulo->property("tabelaCadastro").toString(),
                                rotulo->property("modoCadastro").toString(),
                                rotulo->property("direitoCadastro").toString(),
                                Campos.value(rotulo->property("colunaCadastro").toString()));
        } catch (const SilentAbort&) {
            // Refused and told why, the field refocused.
        }
        return true;
    }
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    // While F3ComboSql is set, none of the field rules below apply and the events reach the field
    // untouched.
    if (!campo || F3ComboSql)
        return QWidget::eventFilter(objeto, evento);
    // Typing into a grey field is refused with its notice; the value stays.
    if (evento->type() == QEvent::KeyPress && CamposCinzentosProspecto().contains(campo->objectName()) &&
        !static_cast<QKeyEvent*>(evento)->text().trimmed().isEmpty()) {
        // Keys that carry no visible text, such as the arrows and Tab, do not get here, so the
        // user can still walk through and out of a grey field.
        MostrarMensagem(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return true;
    }
    // The Delete key empties the salesperson and the line of business.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete &&
        (campo == Campos["vendedor"] || campo == Campos["atividade"])) {
        // Empties the whole field wherever the cursor stands, so these two values are removed at
        // once and not letter by letter.
        campo->clear();
        return true;
    }
    if (evento->type() != QEvent::FocusIn)
        return QWidget::eventFilter(objeto, evento);
    // Tab, Shift+Tab and the mouse are the user entering the field. Focus set by code, as after a
    // refused save, or coming back with the window does not open the list.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao != Qt::TabFocusReason && razao != Qt::BacktabFocusReason && razao != Qt::MouseFocusReason)
        return QWidget::eventFilter(objeto, evento);
    for (const ListaCampoProspecto& l : ListasCamposProspecto) {
        if (Campos.value(QString::fromUtf8(l.coluna)) != campo)
            continue;
        QString tabela = QString::fromUtf8(l.tabela);
        if (tabela == "ventp") {
            // The salespeople's list is built just before it is shown, in a table whose name ends
            // in the machine's code: with the code "07" it is "ventp07". Each workstation thus
            // reads a table of its own name.
            MontarTabelaVendedores({});
            tabela += CodigoMaquina;
        }
        // The lower left corner of the field in screen coordinates, so the list opens right under
        // it.
        const QPoint baixo = campo->mapToGlobal(QPoint(0, campo->height()));
        try {
            AbrirComboF3(tabela, QString::fromUtf8(l.conexao), QString::fromUtf8(l.colunaTabela), {},
                         campo->width(), baixo.x(), baixo.y(), campo->height() * l.linhas, campo, true,
                         CampoAlvo{}, campo->font().pointSize(), campo->nextInFocusChain(), {}, {}, nullptr,
                         true);
        } catch (const SilentAbort&) {
            // The list is open (or told why not).
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Fills the form from a lookup by CNPJ. Nothing is stored: the new texts raise alterado_ through
// the fields' signals, and the user saves or cancels them like typed ones.
void TClientePotencial::PesquisarCnpjClick()
{
    if (!TestarInternet(true)) {
        MostrarMensagem(
            NomeUsuario + ", podemos pesquisar no site na Receita Federal os dados desse cliente potencial a "
                          "partir do CNPJ, mas você precisa estar conectado a internet !!!",
            "Atenção", "OK", {.cor = Vermelho});
        Campos["cgc"]->setFocus();
        return;
    }
    // The lookup fills a row of the prospect's columns; the row is never posted, its values go into
    // the fields for the user to save.
    static const QStringList colunas{"nome",   "fantasia", "endereco", "numero", "bairro",
                                     "cidade", "uf",       "cep",      "estado"};
    // "limit 0" brings the columns without any row, which gives the lookup a record of the right
    // shape to write into.
    Dataset ds;
    if (!AbrirSql(ds, &RedeProspecto(), "select " + colunas.join(',') + " from clipot limit 0"))
        return;
    // The appended row starts with what the fields show, so a column the lookup does not fill
    // returns to the form with its earlier text.
    ds.append();
    for (const QString& c : colunas)
        ds.fieldByName(c).setAsString(Campos[c]->text());
    ConsultarCnpj(Campos["cgc"]->text(), &ds, "clipot");
    for (const QString& c : colunas)
        Campos[c]->setText(ds.fieldByName(c).asString());
    // Discards the appended row once its values have been copied out.
    ds.cancel();
}

void TClientePotencial::CepDigitado()
{
    const QString cep = Campos["cep"]->text().trimmed();
    if (cep.isEmpty())
        return;
    // Tested before the search, so an empty table gives the advice to load it and not a notice
    // that this one CEP was not found.
    if (TabelaVazia("cep", "recno", {}, &RedeProspecto())) {
        MostrarMensagem(
            NomeUsuario + ", a Tabela de CEP está vazia, você pode fazer o download dela no site da Nivaro e "
                          "facilitar  o cadastramento de seus clientes, não existe custo para o download "
                          "desta Tabela !!!",
            "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    const EnderecoCep endereco = ProcurarCep(cep);
    // A CEP not found leaves the address fields as they were.
    if (!endereco.achado) {
        MostrarMensagem(NomeUsuario + ", não encontrei o CEP [" + cep +
                            "] na tabela de CEP assim que puder faça o cadastro desse novo CEP !!!",
                        "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    // A found CEP overwrites street, district, state code and city, even when they were filled;
    // the house number is not touched.
    Campos["endereco"]->setText(endereco.logradouro);
    Campos["bairro"]->setText(endereco.bairro);
    Campos["uf"]->setText(endereco.uf);
    Campos["cidade"]->setText(endereco.cidade);
    // Filled here because setText does not emit editingFinished, so the link between "uf" and
    // "estado" made in the constructor does not run.
    if (const QString estado = EstadoOuUf(RedeProspecto(), "uf", endereco.uf); !estado.isEmpty())
        Campos["estado"]->setText(estado);
}

// Checks the CNPJ and tells whether it may stand. It runs when the field is left and again from
// BtGravarClick, where false stops the save. Outside Brazil, or with no digit in the text, there
// is nothing to check and it answers true.
bool TClientePotencial::CgcDigitado()
{
    QLineEdit* campo = Campos["cgc"];
    const QString cgc = campo->text().trimmed();
    // A text without a digit is no CNPJ: it is stored as none and nothing is asked of it.
    if (!cgc.contains(QRegularExpression("[0-9]")) || Pais.trimmed().toUpper() != "BRASIL")
        return true;
    if (!ValidarCnpj(cgc)) {
        MostrarMensagem(NomeUsuario + ", Dígito Verificador do CNPJ Incorreto. Verifique !!!", "Atenção",
                        "OK", {.cor = Vermelho});
        campo->setFocus();
        return false;
    }
    // The consent is for this exact text: changing one digit brings the question back, while
    // leaving the field and then saving asks it once.
    if (cgc == cnpjAceito_)
        return true;
    // Editado goes along as the record in hand, 0 for a new one, so that the search is for a
    // different prospect with the same number.
    const QString outro = OutroProspectoDoCnpj(RedeProspecto(), cgc, Editado);
    if (outro.isEmpty())
        return true;
    if (MostrarMensagem(NomeUsuario + ", CNPJ de Número [ " + cgc + " ]  já existe para o Cliente [" + outro +
                            " ] Gostria de criar mesmo assim ?",
                        "Atenção", "?", {.cor = Amarelo}) != "SIM") {
        campo->setFocus();
        return false;
    }
    cnpjAceito_ = cgc;
    return true;
}

// Empties the form for a new prospect. The grid keeps its current row, so atual() still gives the
// old record during an inclusion; Editado, set to 0 here, is what tells the save to insert.
void TClientePotencial::BtIncluirClick()
{
    // Set before the fields are emptied: clearing them fires textChanged, whose handler would
    // otherwise write "Alteração" for a record that is being included.
    incluindo_ = true;
    Editado = 0;
    cnpjAceito_.clear();
    for (QLineEdit* campo : Campos)
        campo->clear();
    Campos["empresa"]->setText(EmpresaUsuario);
    StatusBar->setText("Inclusão");
    Campos["fantasia"]->setFocus();
}

// Saves the form as a change or an inclusion. Each early return leaves Editado, incluindo_ and
// alterado_ as they were, so the typed text stays pending and the user can correct it and save
// again.
void TClientePotencial::BtGravarClick()
{
    // The right and the confirmation are asked for changes; an inclusion, with Editado at 0, goes
    // straight to the checks.
    if (Editado) {
        if (!TemDireito("clientepotencialalterar", false)) {
            MostrarMensagem(NomeUsuario + ", você não tem direito a alterar este arquivo !!!", "Atenção",
                            "ERRO", {.cor = Vermelho});
            return;
        }
        if (!perguntar(", Deseja Realmente alterar este Arquivo ?"))
            return;
    }
    // A CNPJ refused in its field is not saved either.
    if (!CgcDigitado())
        return;
    // Holds column names with their typed texts. The corrections below are made in this copy, so
    // the name taken from the trade name does not appear in the field until the record is read
    // again.
    RegistroProspecto p;
    for (auto it = Campos.cbegin(); it != Campos.cend(); ++it)
        if (!CamposCinzentosProspecto().contains(it.key()))
            p.insert(it.key(), it.value()->text());
    // "31/02/2020" has the right shape but is no date. It is announced and emptied in the field
    // and in p, and the save goes on without a birth date. A text that is blank or begins with a
    // space skips this test.
    if (const QString nascimento = p.value("nascimento");
        !nascimento.trimmed().isEmpty() && !nascimento.startsWith(' ') &&
        !QDate::fromString(nascimento, "dd/MM/yyyy").isValid()) {
        MostrarMensagem("Data Invalida !!!", "Atenção", "OK", {.cor = Vermelho});
        Campos["nascimento"]->clear();
        p["nascimento"].clear();
    }
    // A new prospect without a Razão Social takes its Nome Fantasia.
    if (!Editado && p.value("nome").trimmed().isEmpty())
        p["nome"] = p.value("fantasia");
    Connection& rede = RedeProspecto();
    // A refusal brings a message and the field at fault. The message may be empty, and then just
    // the focus moves.
    if (const auto recusa = ValidarProspecto(rede, p, Editado)) {
        if (!recusa->mensagem.isEmpty())
            MostrarMensagem(
                (recusa->mensagem.startsWith("Empresa") || recusa->mensagem.startsWith("Nome da empresa")
                     ? QString()
                     : NomeUsuario) +
                    recusa->mensagem,
                "Atenção", "OK", {.cor = Vermelho});
        // value() gives null when the refusal names no field of this form, so the focus stays
        // where it is.
        if (QLineEdit* campo = Campos.value(recusa->campo))
            campo->setFocus();
        return;
    }
    // Must be noted before MontarLista: the list selects its first row, lerRegistro changes
    // Editado, and an inclusion could no longer be told from a change.
    const bool novo = Editado == 0;
    const qint64 recno = GravarProspecto(rede, p, Editado, AgoraServidor(rede));
    if (novo)
        GravarLog("Inclusão de Cli Potencial", "Incluído cliente Potencial " + p.value("fantasia"));
    // An inclusion recounts the registry under the caption of a change.
    MontarLista(novo ? "Clientes Potenciais" : QString());
    // The rebuilt list stands on its first row, so the saved prospect is searched by its recno;
    // selecting it reads the stored values back into the fields. If the list does not hold it, the
    // first row stays.
    for (int i = 0; i < Grade->rowCount(); ++i)
        if (Grade->item(i, 0)->text().toLongLong() == recno)
            Grade->selectRow(i);
    // Repeated here for a list that came back empty, where no row was selected to make lerRegistro
    // reset the state.
    incluindo_ = alterado_ = false;
    StatusBar->clear();
}

void TClientePotencial::SigaImprimirClick()
{
    // The list as the grid shows it: its order, and the cut to 100 rows of the list no filter ran on.
    const bool inicial = !filtrado_ && Condicao.condicao.isEmpty();
    // Selects every column, since the listing needs more than the grid shows, and goes with the
    // description of the filter. The dataset is declared before the report built from it and so
    // outlives it.
    Dataset lista;
    AbrirSql(lista, &RedeProspecto(),
             "select * from clipot " + Condicao.condicao + " order by " + ordem_ +
                 (inicial ? " limit 0,100" : ""));
    report::Report r = ListagemProspectos(lista, Condicao.descricao);
    // The preview belongs to no report form of its own: closing it leaves the registry open.
    ImprimirRelatorioFortes(nullptr, r, {}, "V");
}

void TClientePotencial::BtEmailClick()
{
    const QString fantasia = fantasiaAtual();
    if (fantasia.isEmpty())
        return;
    InputRequest pedido;
    pedido.title = "Digite sua Mensagem de Email";
    pedido.label = fantasia;
    pedido.parent = this;
    const std::optional<QString> mensagem = DialogService::current().input(pedido);
    // A cancelled dialog gives no value, and a message of blanks counts the same: no window is
    // opened.
    if (!mensagem || mensagem->trimmed().isEmpty())
        return;
    // The address comes from the stored row, so one typed into the form and not saved yet is not
    // used.
    const ResultSet r =
        RedeProspecto().query("select email from clipot where recno=" + QString::number(atual()));
    // The window frees itself when it closes.
    auto* janela = new TFormEmailEnviar;
    janela->EdDestino->setPlainText(r.rows.empty() ? QString() : r.rows.front()[0].value_or(QString()));
    janela->Assunto->setText("(Retorno) " + fantasia);
    // The subject stays as composed, "(Retorno) " and the trade name; the user can read it but not
    // edit it.
    janela->Assunto->setEnabled(false);
    janela->CriarEmail(fantasia, mensagem->split('\n'));
}

// Opens the registry, on one prospect when fantasia is given and on the list otherwise. An empty
// modo shows the window and returns at once; any other blocks the application and returns when the
// window closes.
void TClientePotencial::EditarCliente(const QString& modo, const QString& fantasia, bool doDocumento)
{
    auto* janela = new TClientePotencial;
    if (doDocumento) {
        // The Alt+B shortcut goes off with the button, since it tests whether the button is
        // enabled.
        janela->BtStandBy->setEnabled(false);
        janela->BtAgendaVisita->setEnabled(false);
    }
    // A name nobody registered yet is offered as a new prospect, whoever opens the registry; "SIM"
    // starts it, any other answer lists every prospect.
    bool cadastrar = false;
    if (!fantasia.isEmpty()) {
        janela->Filtro.fantasia = fantasia;
        // The condition is set directly, for an exact name, without going through the filter
        // fields. Not being empty, it is enough for MontarLista to leave out the cut to 100 rows.
        janela->Condicao = {" where Fantasia=" + ColocarAspas(fantasia), "(Nome=" + fantasia + ")"};
        janela->MontarLista();
        if (janela->Grade->rowCount() == 0) {
            if (janela->perguntar(", Cliente Potencial [" + fantasia + "] deseja Cadastra-lo agora ?")) {
                // Only a user with the right to include starts the new prospect; anyone else's
                // "SIM" ends the opening without a word, nothing shown.
                if (!janela->BtIncluir->isEnabled()) {
                    // Deleted by hand because the window was never shown, so there will be no
                    // close to free it.
                    delete janela;
                    return;
                }
                // Noted now and done later: the filter further down may rebuild the list, and
                // loading a row would end an inclusion already started.
                cadastrar = true;
            } else {
                // The whole registry, not the first 100 rows of the list no filter ran on.
                janela->Filtro.fantasia.clear();
                janela->Condicao = {};
                janela->filtrado_ = true;
                janela->MontarLista();
            }
        }
    } else {
        janela->MontarLista();
    }
    // A user who sees only his own prospects gets their list in place of the name's.
    if (janela->CamposFiltro["EdVendedor"]->isReadOnly())
        janela->SigaFiltroClick();
    if (cadastrar) {
        // Runs after the last rebuild of the list. BtIncluirClick empties the fields, so the name
        // is written after it, as both trade name and company name.
        janela->BtIncluirClick();
        janela->Campos["fantasia"]->setText(fantasia);
        janela->Campos["nome"]->setText(fantasia);
    }
    if (modo.isEmpty()) {
        janela->show();
        return;
    }
    // Set before show(), because Qt does not apply a new modality to a window that is already
    // visible.
    janela->setWindowModality(Qt::ApplicationModal);
    janela->show();
    DialogService::current().waitUntilClosed(*janela);
}

// Puts the chosen company into the field and the grid cell, but not into the table: the field's
// signal marks the record as changed, and the user has to save it.
void TClientePotencial::EmpresaF3()
{
    const int linha = Grade->currentRow();
    if (linha < 0)
        return;
    QString escolhida;
    try {
        escolhida = AbrirAjudaF3(TabelaEmpresasVisiveis(), "tmp", "Descricao", {}, {}, "Empresas do Grupo",
                                 250, 0, 0, 300, {}, "Descricao", {}, Campos["empresa"], {}, true, {}, {});
    } catch (const SilentAbort&) {
        // The lookup told why it opened nothing.
    }
    // A cancelled search and one that opened nothing both arrive here with an empty text and
    // change nothing.
    if (escolhida.isEmpty())
        return;
    Campos["empresa"]->setText(escolhida);
    if (QTableWidgetItem* celula = Grade->item(linha, ColunaEmpresaGrade))
        celula->setText(escolhida);
}

// Changes the salesperson of the selected booking. Unlike the company's F3 the choice is stored at
// once, with no save to follow and none to cancel it.
void TClientePotencial::VendedorVisitaF3()
{
    const int linha = GradeVisitas->currentRow();
    if (GradeVisitas->rowCount() == 0 || linha < 0) {
        MostrarMensagem(NomeUsuario + ", Para alterar um é necessário Icnluir um Agendamento Primeiro !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    QString escolhido;
    try {
        escolhido = AbrirAjudaF3("Vendedor", "rede", "Nome", {}, {}, "Relação de Vendedores", 250, 0, 0, 300,
                                 {}, "Nome", {}, nullptr, {}, true, {}, {});
    } catch (const SilentAbort&) {
        // The lookup told why it opened nothing.
    }
    if (escolhido.isEmpty())
        return;
    // The key comes from RecnosVisitas at the same row. An empty answer means the change was made;
    // otherwise the text tells why not, and it brings its own beginning after the user's name.
    if (const QString recusa =
            TrocarVendedorVisita(RedeProspecto(), RecnosVisitas.value(linha).toLongLong(), escolhido);
        !recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // Written after the change was accepted, so the grid does not show a salesperson the table
    // refused.
    GradeVisitas->item(linha, 0)->setText(escolhido);
}
