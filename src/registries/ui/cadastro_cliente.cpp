/*
 * Builds the customer registry window on the shared registry cycle: a table of pages and columns
 * becomes labelled boxes bound to the main dataset, and combos, a check box and detail grids are
 * added beside them. The constructor fixes the order: filters, opening the dataset, pages, lists,
 * then the edition's adjustments. During a save, VerificarAntesGravar checks the row and keeps its
 * old values, new name and insert flag in members, and CascataGravacao uses them inside the
 * transaction. Combos are not bound like the edits, so an observer on the main dataset calls
 * mostrarListas to keep them on the current row. EditarCliente is the entry for other screens and
 * decides between the list, one existing customer and a new one.
 */
#include "registries/ui/cadastro_cliente.h"

#include "registries/cliente_campos.h"
#include "registries/cliente_contatos.h"
#include "registries/cliente_listagens.h"
#include "registries/cliente_regras.h"
#include "registries/ui/pagina_animal.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/statement_routines.h"
#include "core/documents/escolha_preco.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Gathers what sets this window apart before the base constructor runs; fields left out here keep
// the defaults of OpcoesCadastro, such as colunas = "*".
OpcoesCadastro OpcoesCliente()
{
    OpcoesCadastro o;
    o.tabela = "cliente";
    o.campoNome = "Fantasia";
    o.campoCodigo = "id_cliente";
    o.campoEmail = "email";
    o.titulo = "Cliente";
    o.plural = "Cliente(s)";
    o.pluralTodos = "Cliente(s)";
    o.tituloInclusao = "Inclusão de Clientes";
    o.moduloImpressao = "Cadastro Cliente";
    o.tituloPesquisar = "Pesquisar Cliente";
    o.rotuloBusca = "Nome Fantasia";
    o.tituloFiltro = "Filtrar cliente";
    o.tituloImprimir = "Imprimir Clientes";
    o.dicaFiltro = "Selecionar clientes ( Alt + F )";
    o.direitoIncluir = "AeiIncluirCliente";
    o.direitoAlterar = "AeiAlterarCliente";
    o.direitoExcluir = "AeiExcluirCliente";
    o.direitoImprimir = "AeiImprimirCliente";
    // With Sempre the edit question is not limited to typing: the default ExcetoBotao would leave
    // it out when the edit starts from the edit button.
    o.perguntaEditar = OpcoesCadastro::PerguntaEditar::Sempre;
    o.perguntaAlterar = ", deseja realmente alterar este arquivo ?";
    o.mensagemSemDireitoAlterar = " você não tem direito a alterar este arquivo, operação abortada !!!";
    o.focarGradeSemDireito = false;
    o.perguntaExclusao = ", deseja excluir este registro ?";
    o.limiteOrdem = 100;
    o.dataVazia = TesteDataVazia::PrimeiroBranco;
    // The default keys plus N. Alt+N is the clone key, which eventFilter takes before the base's
    // own filter gets the event.
    o.teclasAlt = "BEFLPSN";
    o.tabSaiDaGrade = false;
    o.listagens = TitulosListagemCliente();
    // In these boxes a typed "." becomes the decimal comma. A new money or rate column on a page
    // needs its name here to behave the same way.
    o.camposDecimais = {"limitecredito", "multa", "juros", "salariobruto", "salarioliquido"};
    o.mensagemNomeLista = "você deve colocar um nome da Lista que será Gerada !!!";
    return o;
}

// A box of a page: its column, its caption and the routine that stores what is typed.
enum RotinaCampo { Livre, SemSql, Data, Nulo };
// One labelled box of a page. The table in montarPaginas is made of these, so adding a column to a
// page means adding one entry there.
struct CampoPagina
{
    const char* coluna;
    const char* rotulo;
    // Used as an index into the rotinas array of montarPaginas, so the order of the RotinaCampo
    // values and of that array must change together.
    RotinaCampo rotina = Livre;
};

// One tab of the window: the name the code finds it by, the caption the user reads and its boxes
// from top to bottom.
struct PaginaCliente
{
    // Becomes the page's objectName. Lookups go by this name because aplicarEdicao may change a
    // tab's caption.
    const char* objeto;
    const char* legenda;
    // May be empty: PgContato lists no boxes and gets its content from montarPaginaContatos.
    std::vector<CampoPagina> campos;
};

// Blank customers are left behind by a registration abandoned half-way.
void RemoverClientesEmBranco()
{
    // The null test stands apart because in SQL a comparison with "=" never matches NULL. A
    // customer named "0" counts as blank too and is deleted with the others.
    ExecutaSql("delete from cliente where Fantasia=" + ColocarAspas("") +
               " or fantasia is null or fantasia=" + ColocarAspas("0"));
}

} // namespace

// The order of the calls at the end matters: the pages must exist before the edition's rules can
// hide, rename or fill them, and the filters before aplicarEdicao locks the salesperson one.
TCadastroCliente::TCadastroCliente(QWidget* parent)
    : TCadastroBase(OpcoesCliente(), parent),
      contat_(std::make_unique<Dataset>(&QvDbGlobal().Rede, "contat")),
      cliFoto_(std::make_unique<Dataset>(&QvDbGlobal().Rede, "cliente"))
{
    BtClienteClonar = new QPushButton("Clonar", PnIconis);
    BtClienteClonar->setObjectName("BtClienteClonar");
    BtClienteClonar->setToolTip("Clonar registro");
    BtClienteClonar->setFocusPolicy(Qt::NoFocus);
    // Cloning creates a customer, so the button copies the state of BtIncluir.
    // BtClienteClonarClick relies on this state as its check of the right.
    BtClienteClonar->setEnabled(BtIncluir->isEnabled());
    // No clicked signal is connected for this button: cloning starts from a double click, which
    // eventFilter catches.
    BtClienteClonar->installEventFilter(this);
    static_cast<QHBoxLayout*>(PnIconis->layout())->insertWidget(6, BtClienteClonar);
    BtContrato = new QPushButton("Contratos", PnIconis);
    BtContrato->setObjectName("BtContrato");
    BtContrato->setToolTip("Impressão de contrato");
    BtAtividade = new QPushButton("Atividade", PnIconis);
    BtAtividade->setObjectName("BtAtividade");
    BtAtividade->setEnabled(TemDireito("clienteveratividadetipocli", false));
    // Both go in at position 7, each pushing the earlier one to the right, and BtRefresh follows
    // at 7 as well. The bar therefore reads Clonar, Refresh, Atividade, Contratos from position 6
    // on.
    for (auto* b : {BtContrato, BtAtividade}) {
        b->setFocusPolicy(Qt::NoFocus);
        static_cast<QHBoxLayout*>(PnIconis->layout())->insertWidget(7, b);
    }
    BtRefresh = new QPushButton("&Refresh", PnIconis);
    BtRefresh->setObjectName("BtRefresh");
    BtRefresh->setToolTip("Refresh ( Alt + R )");
    // Without focus on click, pressing the button leaves the cursor in the box or grid where the
    // user was.
    BtRefresh->setFocusPolicy(Qt::NoFocus);
    BtRefresh->setShortcut({}); // Alt+R is the window's own key
    static_cast<QHBoxLayout*>(PnIconis->layout())->insertWidget(7, BtRefresh);
    PorGlifo(BtClienteClonar, "clone32");
    PorGlifo(BtContrato, "contrato32");
    PorGlifo(BtAtividade, "atividade32");
    PorGlifo(BtRefresh, "refresh32");
    connect(BtRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(BtContrato, &QPushButton::clicked, this, [this] { BtContratoClick(); });
    connect(BtAtividade, &QPushButton::clicked, this, [this] { BtAtividadeClick(); });
    // The messenger's window steps aside while customers are edited.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", 1, true);
    // The report edition draws its buttons from the production pictures.
    if (EstadoVariaveis().NomeModulo.contains("Relatório")) {
        EstadoVariaveis().PastaBotoes = "producao";
        Settings().set("PastaBotoes", "producao");
    }
    // Added as a permanent widget so that the status bar's temporary messages do not cover the
    // notice about an inactive customer.
    LbInativo = new QLabel(Status);
    LbInativo->setObjectName("LbInativo");
    Status->addPermanentWidget(LbInativo);
    montarFiltros();
    // The dataset is opened before the pages are built. A Scroll that comes this early returns at
    // once, because CkVendedor is not there yet.
    abrir();
    montarPaginas();
    marcarEnterProprio();
    montarFotos();
    montarRotulos();
    ligarRegras();
    carregarListas();
    montarListas();
    aplicarEdicao();
    // The first Scroll with the pages in place: it fills photos, contacts, price and agreement
    // descriptions and the lists for the row already open.
    Scroll();
}

TCadastroCliente::~TCadastroCliente()
{
    // The observer's lambda calls mostrarListas, which touches this class's members. It must go
    // before those members are destroyed, while the base and its dataset still exist. The key is
    // the same pointer given to observarPrincipal.
    principal().removeObserver(this);
}

// Turns the page table into tabs. Each entry gets an edit bound to the main dataset, then pages
// that need more get their combos, labels or detail grid by object name, and the finished page
// becomes a tab.
void TCadastroCliente::montarPaginas()
{
    // A column may stand on several pages: "fonecomercial" is on Complemento, PgAnalise and
    // PgTarvel. The order of the pages decides which of its boxes campo() and controle() return.
    const PaginaCliente paginas[] = {
        {"Complemento",
         "Dados Complementares",
         {{"fantasia", "Nome Fantasia", SemSql},
          {"nome", "Razão Social", SemSql},
          {"fonecomercial", "Fone Comercial"},
          {"nascimento", "Nascimento", Data},
          {"fax", "Fax"},
          {"cpf", "C.P.F."},
          {"identidade", "Identidade"},
          {"cgc", "C.N.P.J."},
          {"inscricaoestadual", "Inscrição Estadual"},
          {"inscricaomunicipal", "Inscrição Municipal"},
          {"historico", "Obs.:"},
          {"extra1", "Extra 1"},
          {"extra2", "Extra 2"},
          {"zona", "Zona"},
          {"foneresidencial", "Fone Residencial"},
          {"pai", "Nome do Pai"},
          {"codigo", "Código"},
          {"mae", "Nome da Mãe"},
          {"tipocli", "Qualificação", SemSql},
          {"vendedor", "Vendedor", SemSql},
          {"ciente", "Mídia de Indicação", SemSql},
          {"celular", "Celular"}}},
        {"Endereco",
         "Endereço",
         {{"endereco", "Endereço + Número", SemSql},
          {"logradouro", "Logradouro"},
          {"numero", "Número"},
          {"bairro", "Bairro", SemSql},
          {"cidade", "Cidade", SemSql},
          {"uf", "UF", SemSql},
          {"estado", "Estado", SemSql},
          {"pais", "País", SemSql},
          {"cep", "CEP"},
          {"referencia", "Referência", SemSql},
          {"email", "E-mail principal", Nulo},
          {"matriz", "Empresa Matriz", SemSql}}},
        {"PgCondicaoComercial",
         "Condições Comerciais",
         {{"limitecredito", "Limite de Crédito R$"},
          {"juros", "Juros Dia"},
          {"multa", "Multa por Atraso"},
          {"vencimento", "Dia Vencimento"},
          {"clientedesde", "Cliente desde", Data},
          {"diaspagar1", "P1"},
          {"diaspagar2", "P2"},
          {"diaspagar3", "P3"},
          {"diaspagar4", "P4"},
          {"diaspagar5", "P5"},
          {"diaspagar6", "P6"},
          {"diaspagar7", "P7"},
          {"diasbloqueio", "Qtde Dias Bloq"},
          {"diasjuros", "Dias Juros"},
          {"agencia", "Agência"},
          {"conta", "Conta"},
          {"civil", "Estado Civil"},
          {"indicacao", "Indicação", SemSql},
          {"tabelapreco", "Tabela de preço"},
          {"precohora", "R$ hora Técnica"},
          {"id_convenio", "Tabela de convênio"},
          {"atualizado", "Atualizado"},
          {"formapagamento", "Forma de pagamento"}}},
        {"PgContato", "Contatos / Dependentes", {}},
        {"PgRedeSocial",
         "Redes Sociais",
         {{"facebook", "Facebook"}, {"whatsapp", "WhatsApp"}, {"twitter", "Twitter"}}},
        {"PgClinica",
         "Clínica",
         {{"carteiraplano", "Número Carteira"},
          {"carteiravalidade", "Validade Carteira", Data},
          {"sexo", "Sexo"}}},
        {"PgAnalise",
         "Análise de Crédito",
         {{"salariobruto", "Salário Bruto"},
          {"salarioliquido", "Salário Líquido"},
          {"empresatrabalho", "Empresa que Trabalha"},
          {"dataadmissao", "Data Admissão", Data},
          {"enderecocomercial", "Endereço Comercial"},
          {"bairrocomercial", "Bairro Comercial"},
          {"cidadecomercial", "Cidade Comercial"},
          {"cepcomercial", "Cep Comercial"},
          {"complementocomercial", "Complemento Comercial"},
          {"fonecomercial", "Telefone Comercial"},
          {"identificaestrangeiro", "Identificação estrangeiro"},
          {"historicocomercial", "Histórico Comercial"}}},
        {"PgEmail",
         "E-mail",
         {{"email", "E-mail", Nulo},
          {"emailconfirmadoquem", "Quem Confirmou"},
          {"emailconfirmadoquando", "Quando Confirmou"},
          {"email1", "E-Mail alternatvo / cobrança", Nulo},
          {"email1confirmadoquem", "Quem Confirmou"},
          {"email1confirmadoquando", "Quando Confirmou"},
          {"email1pergunta1", "Pergunta 1"},
          {"email1resposta1", "Resposta 1"},
          {"email1pergunta2", "Pergunta 2"},
          {"email1resposta2", "Resposta 2"},
          {"email1pergunta3", "Pergunta 3"},
          {"email1resposta3", "Resposta 3"}}},
        {"PgFiscal",
         "Fiscal",
         {{"suframa", "Suframa"}, {"codigoparticipante", "Identificação do Participante"}}},
        {"PgCobranca",
         "Cobrança",
         {{"enderecocob", "Endereço de Cobrança"},
          {"complementocobranca", "Complemento", SemSql},
          {"bairrocob", "Bairro"},
          {"cidadecob", "Cidade", SemSql},
          {"ufcob", "UF Cob"},
          {"cepcob", "Cep"},
          {"fonecobranca", "Fone Cobrança"},
          {"email1", "E-mail", Nulo},
          {"celularcob", "Celular Cobrança"}}},
        {"PgNivaro", "Zuzuverida", {{"CertificadoRenovado", "Última renovação Certificado", Data}}},
        // Built last so that the other pages' boxes are the ones a column's refusal focuses;
        // it is shown first in the food-service edition.
        {"PgTarvel",
         "Tarvel",
         {{"celular", "Celular"},
          {"foneresidencial", "Fone casa"},
          {"fonecomercial", "Fone Comercial"},
          {"endereco", "Endereço", SemSql},
          {"bairro", "Bairro", SemSql},
          {"cep", "CEP"},
          {"referencia", "Referência", SemSql},
          {"email", "E-mail principal", Nulo},
          {"clientedesde", "Cliente desde", Data},
          {"historico", "Obs.:"},
          {"enderecocob", "Endereço de Cobrança"}}},
    };
    // Indexed by RotinaCampo: Data is 2 and gives DataNula, Nulo is 3 and gives CampoNulo.
    // HoraCerta has no entry, so no box of the table can ask for it.
    const Rotina rotinas[] = {Rotina::Nenhuma, Rotina::Maiusculas, Rotina::DataNula, Rotina::CampoNulo};
    for (const auto& p : paginas) {
        auto* pagina = new QWidget(Pagina);
        pagina->setObjectName(p.objeto);
        auto* form = new QFormLayout(pagina);
        QLineEdit* ultimo = nullptr;
        for (const auto& c : p.campos) {
            auto* edit = new QLineEdit(pagina);
            // Boxes of one column on different pages share this object name ("Dbcelular" exists
            // twice). To reach a given one, use campoNaPagina instead of a search by name.
            edit->setObjectName(QString("Db") + c.coluna);
            form->addRow(c.rotulo, edit);
            // The maps are keyed in lower case because campoNaPagina and controle lower the column
            // they are asked for; "CertificadoRenovado" is stored as "certificadorenovado".
            const QString coluna = QString(c.coluna).toLower();
            // The first box built for a column wins. For "celular" that is the one on Complemento,
            // and the one on PgTarvel is found under its page key.
            if (!campos_.contains(coluna))
                campos_.insert(coluna, edit);
            // Keyed by page and column, for example "PgTarvel/celular", so boxes repeated on other
            // pages stay reachable.
            camposPorPagina_.insert(QString(p.objeto) + "/" + coluna, edit);
            if (!controles_.contains(coluna))
                controles_.insert(coluna, edit);
            ligarCampo(edit, principal(), coluna, rotinas[c.rotina]);
            ultimo = edit;
        }
        const QString objeto = p.objeto;
        // This page takes a path of its own: it goes in as the first tab although it is built
        // last, and the continue skips both the addTab and the VoltaDbgrid below.
        if (objeto == "PgTarvel") {
            CbFormaPagTarvel = ligarLista(new QComboBox(pagina), "formapagamento");
            TipoClienteGourmet = ligarLista(new QComboBox(pagina), "tipocli");
            CbVendedorTarvel = ligarLista(new QComboBox(pagina), "vendedor");
            form->addRow("Forma de pagamento", CbFormaPagTarvel);
            form->addRow("Qualificação", TipoClienteGourmet);
            form->addRow("Vendedor", CbVendedorTarvel);
            Pagina->insertTab(0, pagina, p.legenda);
            continue;
        }
        if (objeto == "PgCondicaoComercial") {
            tituloDeGrupo(camposPorPagina_.value("PgCondicaoComercial/diaspagar1"),
                          " Dias  para Pagamento a Prazo ");
            // The column is "preco", apart from the "tabelapreco" and "precohora" boxes of the
            // same page. CbPreco receives its value after ligarLista returns, so code in there may
            // compare with it only when a choice is made, not while binding.
            CbPreco = ligarLista(new QComboBox(pagina), "preco");
            form->addRow("Tipo de Preço", CbPreco);
            Contribuinte = new QCheckBox("Contribuinte que paga ICMS", pagina);
            Contribuinte->setObjectName("DbContribuinte");
            controles_.insert("contribuinte", Contribuinte);
            form->addRow(Contribuinte);
            // clicked comes from the user alone, not from setChecked, so mostrarListas can set the
            // mark for each row without starting an edit.
            connect(Contribuinte, &QCheckBox::clicked, this, [this](bool marcado) {
                try {
                    if (editarCliente())
                        principal().fieldByName("contribuinte").setAsString(marcado ? "T" : "F");
                } catch (const SilentAbort&) {
                }
                // Runs after a refusal as well: the mark has already flipped on screen and goes
                // back to what the row holds.
                mostrarListas();
            });
            // These two labels hold descriptions, not stored values. Scroll fills them from the
            // codes in "tabelapreco" and "id_convenio".
            EdTabelaPreco = new QLabel(pagina);
            EdTabelaPreco->setObjectName("EdTabelaPreco");
            EdConvenio = new QLabel(pagina);
            EdConvenio->setObjectName("EdConvenio");
            form->addRow("", EdTabelaPreco);
            form->addRow("", EdConvenio);
            montarVendedores(pagina);
        } else if (objeto == "PgClinica") {
            CbPlanoSaude = ligarLista(new QComboBox(pagina), "planosaude");
            CbDentista = ligarLista(new QComboBox(pagina), "dentista");
            form->addRow("Plano de Saúde", CbPlanoSaude);
            form->addRow("       Dentista / Médico", CbDentista);
        } else if (objeto == "PgAnalise") {
            DbTipo = ligarLista(new QComboBox(pagina), "profissao");
            form->addRow("Profissão", DbTipo);
        } else if (objeto == "PgContato") {
            montarPaginaContatos(pagina);
        }
        // Leaving the last box of a page saves and returns to the grid. A page without boxes in
        // the table has none to give this role.
        if (ultimo)
            VoltaDbgrid(ultimo);
        Pagina->addTab(pagina, p.legenda);
    }
    Pagina->setCurrentWidget(pagina("Complemento"));
    // The edits follow the row through ligarCampo; the combos, the check box and the list of extra
    // salespeople have only this. The destructor removes the observer by the same key.
    observarPrincipal(this, [this](const DatasetChange& m) {
        if (m.kind == DatasetChange::Kind::RowChanged || m.kind == DatasetChange::Kind::Reset ||
            m.kind == DatasetChange::Kind::CurrentChanged)
            mostrarListas();
    });
}

// Binds a combo to a column of the main row: a user's choice goes into the row through
// editarCliente, and mostrarListas brings the row's value back to the combo.
QComboBox* TCadastroCliente::ligarLista(QComboBox* combo, const QString& coluna)
{
    combo->setObjectName("Cb" + coluna);
    combo->setEditable(false);
    listas_.push_back({combo, coluna});
    // An edit already registered for the column keeps its place. For "tipocli", "vendedor" and
    // "formapagamento" controle() returns the edit; for "preco" or "profissao", which have no
    // edit, it returns the combo.
    if (!controles_.contains(coluna))
        controles_.insert(coluna, combo);
    // activated is sent for a user's choice, not for setCurrentIndex, so refreshing the combos
    // does not write to the row.
    connect(combo, &QComboBox::activated, this, [this, combo, coluna](int) {
        // The price kind is stored as its number, the other lists as the chosen text.
        const QString valor = combo == CbPreco ? combo->currentText().left(1) : combo->currentText();
        // A refused edit arrives as SilentAbort. It is stopped here so that it does not pass
        // through Qt's signal delivery and so that the refresh after it still runs.
        try {
            if (editarCliente())
                principal().fieldByName(coluna).setAsString(valor);
        } catch (const SilentAbort&) {
        }
        // After a refusal this puts the stored value back in the combo, which already shows the
        // text just picked.
        mostrarListas();
    });
    return combo;
}

// Copies the main row into the combos, the check box and the extra salespeople. With a closed or
// empty dataset the values count as blank and no field is read.
void TCadastroCliente::mostrarListas()
{
    // Keeps a call that arrives while the lists are being filled from starting again halfway. The
    // flag is cleared at the end, so any early return added below must clear it too.
    if (mostrandoListas_)
        return;
    mostrandoListas_ = true;
    Dataset& c = principal();
    const bool temLinha = c.active() && !c.isEmpty();
    for (const auto& l : listas_) {
        const QString valor = temLinha ? c.fieldByName(l.coluna).asString().trimmed() : QString();
        int indice = -1;
        if (l.combo == CbPreco)
            indice = valor.isEmpty() ? 0 : int(TextoParaInteiro(valor));
        else
            indice = l.combo->findText(valor);
        // findText compares whole text with case, so a value that differs from the table's only in
        // case is also added as an item of its own.
        if (indice < 0 && !valor.isEmpty()) {
            // A value no longer offered by its table still shows.
            l.combo->addItem(valor);
            indice = l.combo->count() - 1;
        }
        // A number past the end shows no choice: a stored "7" against five price items gives -1
        // instead of a wrong item.
        l.combo->setCurrentIndex(indice < l.combo->count() ? indice : -1);
    }
    if (Contribuinte)
        Contribuinte->setChecked(temLinha && c.fieldByName("contribuinte").asString() == "T");
    if (CkVendedor) {
        const QStringList vendedores =
            ListaVendedoresAdicionais(temLinha ? c.fieldByName("vendedoradicional").asString() : QString());
        QStringList mostrados;
        for (int i = 0; i < CkVendedor->count(); ++i)
            mostrados << CkVendedor->item(i)->text();
        // The list is rebuilt only when its content differs, since clear() would drop the user's
        // selection at every change of the row.
        if (mostrados != vendedores) {
            CkVendedor->clear();
            CkVendedor->addItems(vendedores);
        }
    }
    mostrandoListas_ = false;
}

// PedirEdicao works on the current row of the current pair. The main grid is made current first,
// or a choice on a customer page could ask to edit a contact or an animal. May end with
// SilentAbort as well as return false.
bool TCadastroCliente::editarCliente()
{
    DbgEnter(DbgPrincipal);
    return PedirEdicao();
}

// Finds a page by object name; null when the window has no such page, which callers must test.
QWidget* TCadastroCliente::pagina(const QString& objeto) const
{
    for (int i = 0; i < Pagina->count(); ++i)
        if (Pagina->widget(i)->objectName() == objeto)
            return Pagina->widget(i);
    return nullptr;
}

// Tells whether the edition offers the page, not whether it is the one in front. A page that does
// not exist counts as not visible.
bool TCadastroCliente::paginaVisivel(const QString& objeto) const
{
    QWidget* p = pagina(objeto);
    return p && Pagina->isTabVisible(Pagina->indexOf(p));
}

QLineEdit* TCadastroCliente::campoNaPagina(const QString& objeto, const QString& coluna) const
{
    return camposPorPagina_.value(objeto + "/" + coluna.toLower());
}

// Returns the first control registered for the column, which may be an edit, a combo or the check
// box; null for an unknown column.
QWidget* TCadastroCliente::controle(const QString& coluna) const
{
    return controles_.value(coluna.toLower());
}

QPushButton* TCadastroCliente::rotulo(const QString& objeto) const
{
    return rotulos_.value(objeto);
}

// Adapts the finished window to the module name, the user's rights, the country and the settings.
// It works on pages, boxes and label buttons already built, so it must run after they exist.
void TCadastroCliente::aplicarEdicao()
{
    const auto& ev = EstadoVariaveis();
    const QString modulo = ev.NomeModulo;
    // The pages that belong to particular editions are all hidden first, and the rule then shows
    // its own. A page missing from this list stays visible in every edition unless hidden
    // elsewhere.
    for (const char* p : {"PgTarvel", "PgAnimal", "PgNivaro", "PgClinica"})
        if (QWidget* w = pagina(p))
            Pagina->setTabVisible(Pagina->indexOf(w), false);
    const RegraEdicaoCliente regra = RegraEdicaoDoModulo(modulo);
    for (const QString& p : regra.paginas)
        if (QWidget* w = pagina(p))
            Pagina->setTabVisible(Pagina->indexOf(w), true);
    if (QWidget* clinica = pagina("PgClinica"); clinica && !regra.legendaClinica.isEmpty())
        Pagina->setTabText(Pagina->indexOf(clinica), regra.legendaClinica);
    if (QPushButton* doutor = rotulo("LbDoutor"); doutor && !regra.rotuloDoutor.isEmpty()) {
        // The hint names the table as the edition calls its professionals.
        doutor->setText(regra.rotuloDoutor);
        doutor->setToolTip("Click aqui para Editar a Tabela de " + regra.rotuloDoutor);
    }
    if (regra.atendente)
        if (QPushButton* vendedor = rotulo("LbVendedor"))
            vendedor->setText("Atendente");
    // The rule gives the width in characters. With 30 characters of 7 pixels on average the column
    // gets 30 * 7 + 8 = 218 pixels.
    if (regra.larguraNome > 0) {
        // The header forgets its widths when the list is read again: the width goes back each time.
        const int largura = DbgPrincipal->fontMetrics().averageCharWidth() * regra.larguraNome + 8;
        // The width is captured by value because the lambda outlives this method through the
        // connection. The column is looked up on each run, since it may be absent or in another
        // place after a re-read.
        const auto ajustar = [this, largura] {
            if (const int c = IndiceColuna(DbgPrincipal, "nome"); c >= 0)
                DbgPrincipal->setColumnWidth(c, largura);
        };
        ajustar();
        connect(DbgPrincipal->model(), &QAbstractItemModel::modelReset, this, ajustar);
    }
    if (regra.paginaInicial == "PgTarvel")
        Pagina->setCurrentWidget(pagina("PgTarvel"));
    else
        Pagina->setCurrentWidget(pagina("Complemento"));
    // The code box: hidden in "Zuzuverida", otherwise shown only with its right.
    if (QLineEdit* codigo = campo("codigo"))
        codigo->setVisible(!modulo.contains("Zuzuverida") && TemDireito("aeiclientevercodigo", false));
    // Comes after the test of the right and overrides it: an edition with PgNivaro hides the code
    // box even from a user who may see it.
    if (regra.paginas.contains("PgNivaro") && campo("codigo"))
        campo("codigo")->setVisible(false);
    // A user who may not see other salespeople's customers sees only his own.
    if (QLineEdit* vendedor = filtro("EdVendedor"); vendedor && !TemDireito("cliveroutrovendedor", false)) {
        // The read-only state is also a signal: showEvent runs the filter at the first show when
        // it finds this box locked.
        vendedor->setText(NomeUsuario);
        vendedor->setReadOnly(true);
        vendedor->setStyleSheet("background-color: silver");
    }
    // The captions of the two free columns come from the general settings; a blank setting leaves
    // "Extra 1" or "Extra 2".
    const QString extra1 = BuscarCampo("configpramvex", nullptr, "recno", "1", "ClienteExtra1");
    const QString extra2 = BuscarCampo("configpramvex", nullptr, "recno", "1", "ClienteExtra2");
    auto* form = qobject_cast<QFormLayout*>(pagina("Complemento")->layout());
    if (form) {
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(campo("extra1")));
            l && !extra1.trimmed().isEmpty())
            l->setText(extra1);
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(campo("extra2")));
            l && !extra2.trimmed().isEmpty())
            l->setText(extra2);
    }
    if (Pais.trimmed().toUpper() == "ANGOLA") {
        // Angola has neither CPF nor CNPJ: their boxes go, so their rules never see a value.
        for (const char* c : {"cpf", "cgc", "inscricaoestadual", "inscricaomunicipal"})
            if (QLineEdit* e = campo(c)) {
                e->setVisible(false);
                if (form && form->labelForField(e))
                    form->labelForField(e)->setVisible(false);
            }
        // This caption is a button kept among the label buttons, so it is hidden separately from
        // the plain labels handled in the loop.
        if (QPushButton* cnpj = rotulo("LbCnpj"))
            cnpj->setVisible(false);
        // The identity box serves as the tax number here, captioned by the setting or "NIF" when
        // that is blank. The column stored is still "identidade".
        const QString nif = BuscarCampo("configpramvex", nullptr, "recno", "1", "AngolaNif").trimmed();
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(campo("identidade"))))
            l->setText(nif.isEmpty() ? "NIF" : nif);
        if (QPushButton* cep = rotulo("LbCep"))
            cep->setText("C.P.");
        // Changes a caption if page, box, form and plain label are all found, and otherwise does
        // nothing. A caption that is a button is no QLabel and has to be changed through rotulo().
        const auto legenda = [this](const QString& pagina, const QString& coluna, const QString& texto) {
            if (QLineEdit* e = campoNaPagina(pagina, coluna))
                if (auto* f = qobject_cast<QFormLayout*>(e->parentWidget()->layout()))
                    if (auto* l = qobject_cast<QLabel*>(f->labelForField(e)))
                        l->setText(texto);
        };
        legenda("PgCobranca", "cepcob", "C.P.Cobrança");
        legenda("PgCondicaoComercial", "limitecredito", "Limite de Crédito Kz");
    }
    if (ConfigLocalAtiva("paisvidatitular") && form) {
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(campo("fantasia"))))
            l->setText("Nome Paciente");
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(campo("nome"))))
            l->setText("Nome Titular");
    }
}

// Fills the combos from their tables. Clearing them loses the shown choices, which is why it ends
// with mostrarListas.
void TCadastroCliente::carregarListas()
{
    Connection* rede = &QvDbGlobal().Rede;
    // Item position and price number must agree, 0 to 4: mostrarListas selects by position and
    // ligarLista stores the first character. A number of two digits would be cut to one.
    CbPreco->clear();
    CbPreco->addItem("0 - Todos");
    for (int i = 1; i <= 4; ++i)
        CbPreco->addItem(QString::number(i) + " - " + NomePreco(i));
    // coalesce makes a null flag count as not "N", so a payment form stays on offer until one of
    // its flags says otherwise.
    CarregarListaDistinta(CbFormaPagTarvel, rede, "formapag", "descricao",
                          "coalesce(usarvenda,'')<>'N' and coalesce(ativo,'')<>'N'", true);
    CarregarListaDistinta(TipoClienteGourmet, rede, "tipocli", "tipo", {}, true);
    CbVendedorTarvel->clear();
    Dataset vendedores;
    // At most 500 names are offered. A customer whose salesperson is beyond them still shows the
    // name, because mostrarListas adds a missing value.
    if (AbrirSql(vendedores, rede, "select nome from vendedor order by nome limit 0,500"))
        for (vendedores.first(); !vendedores.eof(); vendedores.next())
            CbVendedorTarvel->addItem(vendedores.fieldByName("nome").asString());
    CarregarListaDistinta(DbTipo, rede, "funcao", "descricao", {}, true);
    if (paginaVisivel("PgClinica")) {
        CarregarListaDistinta(CbPlanoSaude, rede, "convenio", "planosaude", {}, true);
        CarregarListaDistinta(CbDentista, rede, "dentista", "nome", {}, true);
    }
    CarregarCombo(CbVendedorExtra, rede, "vendedor", "nome", "tipo like " + ColocarAspas("%VENDEDOR%"), {},
                  false, true);
    mostrarListas();
}

// Accepts a caption or an object name and changes nothing when no tab matches. The base's method
// of this name is not virtual, so calls made inside the base do not come here.
void TCadastroCliente::mostrarPagina(const QString& legenda)
{
    for (int i = 0; i < Pagina->count(); ++i)
        if (Pagina->tabText(i) == legenda || Pagina->widget(i)->objectName() == legenda)
            Pagina->setCurrentIndex(i);
}

// Turns a refusal of the rules into focus and message, and never returns normally. The focus goes
// to the column's box on the named page, then to any control of the column, and at last to the
// list grid.
void TCadastroCliente::mostrarRecusa(const RecusaCliente& r)
{
    QWidget* foco = nullptr;
    if (!r.pagina.isEmpty()) {
        // The clinic page keeps its place whatever its caption says.
        const QString objeto = r.pagina == "Clínica" ? "PgClinica" : r.pagina;
        mostrarPagina(objeto);
        // The current page is asked, rather than the name, because that is where mostrarPagina has
        // just led.
        if (QWidget* p = Pagina->currentWidget())
            foco = campoNaPagina(p->objectName(), r.campo);
        if (!foco)
            foco = controle(r.campo);
    }
    if (r.avisado) {
        // The question or the check has spoken already: only the focus goes back.
        if (foco)
            foco->setFocus();
        else
            DbgPrincipal->setFocus();
        Abort();
    }
    // With no control to focus, recusar gets the column name and selects that column in the list
    // grid.
    if (!foco)
        recusar(r.mensagem, nullptr, r.campo, r.tipo);
    MostrarMensagem(NomeUsuario + r.separador + r.mensagem, "Atenção", r.tipo,
                    {.cor = r.amarelo ? Amarelo : Vermelho, .foco = foco});
    Abort();
}

// Defaults for a new contact or a new customer; rows of other datasets are left as they are.
void TCadastroCliente::PreencherPadroes(Dataset& ds)
{
    if (&ds == contat_.get()) {
        // A contact belongs to its customer by trade name, so the name is copied from the main
        // row.
        ds.fieldByName("fantasia").setAsString(principal().fieldByName("fantasia").asString());
        ds.fieldByName("msg").setAsString("N");
        return;
    }
    if (&ds != &principal())
        return;
    // The values are gathered here from session and settings and handed over together, so
    // PreencherPadroesCliente gets what it needs as a parameter.
    PadroesCliente p;
    p.empresa = EmpresaUsuario;
    p.estado = DescricaoEstadoEmpresa;
    // The shop's city of the general settings, read at login ("Salvador" when it is blank).
    p.cidade = Settings().text("CidadeEmpresa");
    p.pais = Pais.trimmed().isEmpty() ? "BRASIL" : Pais;
    p.limiteInicial =
        TextoParaValor(BuscarCampo("configpramvex", nullptr, "recno", "1", "LimiteInicialCliente"));
    PreencherPadroesCliente(ds, p);
    if (ConfigAtiva("SugiraCodigoCliente"))
        ds.fieldByName("codigo").setAsString(ProximoCodigo("cliente", EmpresaUsuario, {}));
    // Brings the edition's main page to the front, so that typing starts there whatever page was
    // open before.
    mostrarPagina(paginaVisivel("PgTarvel") ? "PgTarvel" : "Complemento");
}

// Runs before a contact or a customer is written. Returning lets the save go on and Abort stops
// it. For a customer it also leaves in nomeNovo_, inclusao_ and antigos_ what CascataGravacao
// needs.
void TCadastroCliente::VerificarAntesGravar(Dataset& ds)
{
    if (&ds == contat_.get()) {
        if (const auto recusa = VerificarContato(ds)) {
            // The refused column is selected on the contact's own row, so the user can mend it in
            // place. With no current cell or no such column the selection stays.
            const int coluna = IndiceColuna(DbgContato, recusa->campo);
            if (coluna >= 0 && DbgContato->currentIndex().isValid())
                DbgContato->setCurrentIndex(
                    DbgContato->model()->index(DbgContato->currentIndex().row(), coluna));
            // When the check has already spoken, a second message is left out; the focus and the
            // abort still follow.
            if (!recusa->avisado)
                MostrarMensagem(NomeUsuario + recusa->separador + recusa->mensagem, "Atenção", recusa->tipo,
                                {.cor = Vermelho, .foco = DbgContato});
            DbgContato->setFocus();
            Abort();
        }
        return;
    }
    if (&ds != &principal())
        return;
    // A new customer's company name left empty is its trade name. It is taken at the save, not
    // as the trade name is typed: what the user types into "Razão Social" is then all there is.
    if (ds.state() == Dataset::State::Insert && ds.fieldByName("nome").asString().trimmed().isEmpty())
        ds.fieldByName("nome").setAsString(ds.fieldByName("fantasia").asString());
    ContextoCliente contexto;
    contexto.tarvel = paginaVisivel("PgTarvel");
    for (int i = 0; i < CbFormaPagTarvel->count(); ++i)
        contexto.formasTarvel << CbFormaPagTarvel->itemText(i);
    contexto.modulo = EstadoVariaveis().NomeModulo;
    // The rules read settings through the function passed in and the window's state through
    // contexto, so they need no access to the controls.
    const auto recusa = VerificarCliente(
        ds, EstadoVariaveis().EmpresaVisivel, [](const QString& chave) { return ConfigAtiva(chave); },
        contexto);
    if (recusa)
        mostrarRecusa(*recusa);
    // Reads the server's clock into DataHoraServidorValor. If that gives no valid time,
    // "atualizado" keeps what it held instead of receiving a blank.
    DataHoraServidor(&QvDbGlobal().Rede);
    if (DataHoraServidorValor.isValid())
        ds.fieldByName("atualizado").setAsString(DataHoraServidorValor.toString("yyyy-MM-dd HH:mm:ss"));
    // These three are taken before the write: afterwards the row is no longer in Insert state and
    // the table no longer holds the former values. A new customer has no former values, so
    // antigos_ is emptied.
    nomeNovo_ = ds.fieldByName("fantasia").asString().trimmed();
    inclusao_ = ds.state() == Dataset::State::Insert;
    antigos_ =
        inclusao_ ? ValoresAntigosCliente{} : ValoresGravadosCliente(ds.fieldByName("recno").asString());
}

void TCadastroCliente::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    // Runs within the save's transaction, so an exception from here or from the rename undoes the
    // customer's row too.
    RegistrarGravacaoCliente(principal(), antigos_, inclusao_);
    RenomearNosArquivos("cliente", nomeAntigo, nomeNovo_, RenomearCliente, "Alteração Cliente",
                        "Alterado Nome Fantasia");
}

void TCadastroCliente::VerificarExclusao()
{
    // An empty reason means that nothing stands against the deletion; any other text is shown as
    // the refusal.
    const QString motivo = VerificarExclusaoCliente(principal().fieldByName("recno").asString(),
                                                    principal().fieldByName("fantasia").asString());
    if (!motivo.isEmpty())
        recusar(motivo, DbgPrincipal);
}

// Decides by the current dataset: contacts and animals are deleted here, the customer is checked
// first, and the base does the rest for whatever is left.
void TCadastroCliente::ExcluirClick()
{
    if (&atual() == contat_.get()) {
        // An empty contact grid is passed over in silence, unlike the customer list, where the
        // user gets a message.
        if (!contat_->active() || contat_->isEmpty())
            return;
        if (MostrarMensagem(NomeUsuario + ", deseja excluir este contato (" +
                                contat_->fieldByName("contato").asString() + ") ?",
                            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
            contat_->remove();
        return;
    }
    // An animal goes on a supervisor's release alone (its dataset's delete asks it), never
    // after the registry's delete question as well.
    if (PgAnimal && &atual() == &PgAnimal->PetAnimal) {
        if (PgAnimal->PetAnimal.active() && !PgAnimal->PetAnimal.isEmpty())
            PgAnimal->PetAnimal.remove();
        return;
    }
    if (&atual() == &principal()) {
        if (!principal().active() || principal().isEmpty())
            recusar("não existe nada a excluir, arquivo vazio !!!", DbgPrincipal);
        // Contacts hang on the customer's name: they go first, one by one.
        if (contat_->active() && !contat_->isEmpty())
            recusar("exclua primeiro o arquivo de contatos !!!", DbgPrincipal);
    }
    TCadastroBase::ExcluirClick();
}

// Brings everything outside the bound edits to the current customer: hints, the inactive notice,
// photos, contacts, descriptions and lists.
void TCadastroCliente::Scroll()
{
    if (!CkVendedor)
        return; // the pages are not built yet
    Dataset& c = principal();
    const bool temLinha = c.active() && !c.isEmpty();
    // Gives a blank text without a current row, so the lines below clear the controls instead of
    // reading a field that is not there.
    const auto texto = [&](const char* coluna) {
        return temLinha ? c.fieldByName(coluna).asString() : QString();
    };
    if (QLineEdit* celular = campo("celular"))
        celular->setToolTip(texto("celular"));
    if (QLineEdit* celular = campoNaPagina("PgTarvel", "celular"))
        celular->setToolTip(texto("celular"));
    if (QLineEdit* celular = campo("celularcob"))
        celular->setToolTip(texto("celularcob"));
    // Only an exact "N" marks the customer inactive; a blank or null value counts as active.
    LbInativo->setText(texto("ativo") == "N" ? "Cliente inativado não poderá ser usado" : QString());
    mostrarFotos();
    // The status text is left alone during an edit or inclusion, so that a refresh then does not
    // wipe what it says.
    if (c.state() != Dataset::State::Edit && c.state() != Dataset::State::Insert)
        mostrarStatus({});
    recarregarContatos();
    // The commercial page's descriptions.
    EdTabelaPreco->setText(DescricaoTabelaPreco(texto("tabelapreco")));
    EdConvenio->setText(DescricaoConvenio(texto("id_convenio")));
    mostrarListas();
}

// A window locked to the user's own customers applies that filter the first time it is shown.
// EditarCliente sets filtroInicial_ beforehand when it wants its own customer to stay listed.
void TCadastroCliente::showEvent(QShowEvent* event)
{
    TCadastroBase::showEvent(event);
    CursorPadrao();
    // A user held to his own customers starts with them only.
    if (QLineEdit* vendedor = filtro("EdVendedor"); vendedor && vendedor->isReadOnly() && !filtroInicial_) {
        // Set before the filter runs, so another show event during it does not start it again.
        filtroInicial_ = true;
        SigaFiltroClick();
    }
}

// Copies the current customer under the fixed name NomeClone. Just one such copy may exist at a
// time: it has to be renamed before the next can be made.
void TCadastroCliente::BtClienteClonarClick()
{
    // The button is the right to include customers: a disabled one still receives the double
    // click that clones, so the action asks the button itself.
    if (!BtClienteClonar->isEnabled())
        return;
    Dataset& c = principal();
    // During an edit or inclusion the button saves the row instead of cloning, so an unsaved state
    // is never the one copied.
    if (c.state() == Dataset::State::Edit || c.state() == Dataset::State::Insert) {
        GravarClick();
        return;
    }
    if (!c.active() || c.isEmpty()) {
        DbgPrincipal->setFocus();
        return;
    }
    const auto clonePendente = [&] {
        MostrarMensagem(
            NomeUsuario +
                ", Existe um Clone gerado pendente de alteração no nome Fantasia, só será possível "
                "fazer outro clone depois que essa alteração for feita, procure pelo Cliente de "
                "Nome Fantasia [" +
                NomeClone + "] e faça a alteração então volte a tentar fazer novos clones !!!",
            "Atenção", "OK", {.cor = Vermelho});
        c.locate({"fantasia"}, {NomeClone}, true);
        DbgPrincipal->setFocus();
    };
    // This early check spares the user the question when a clone is still waiting; ClonarCliente
    // gives the final answer after it.
    if (!BuscarCampo("cliente", nullptr, "fantasia", NomeClone, "recno").isEmpty()) {
        clonePendente();
        return;
    }
    if (MostrarMensagem(NomeUsuario + ", deseja clonar este Cliente ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    // Another workstation may have cloned while the question waited: nothing was copied then.
    if (!ClonarCliente(c)) {
        clonePendente();
        return;
    }
    // Reopens the list with the clone alone, ready for the new name.
    abrir("where fantasia=" + ColocarAspas(NomeClone));
    MostrarMensagem(NomeUsuario + ", Clone Gerado com Sucesso !!!", "Atenção", "OK", {.cor = Amarelo});
    DbgPrincipal->setFocus();
}

// Opens the window in one of three ways: a blank name shows the list, a known name shows that
// customer alone, and an unknown name starts a new customer with name and phone filled in.
void TCadastroCliente::EditarCliente(const QString& nomeDado, const QString& empresa, const QString& modo,
                                     const QString& fone, QWidget* controle)
{
    RemoverClientesEmBranco();
    nomeAntigo_.clear();
    const QString nome = nomeDado.trimmed();
    if (nome.isEmpty()) {
        FiltroInicial();
    } else if (!BuscarCampo("cliente", nullptr, "fantasia", nome, "recno").isEmpty()) {
        abrir("where fantasia=" + ColocarAspas(nome));
        setWindowTitle(" Edição de Cliente Específico");
        // The customer asked for stays the one listed: the own-customers filter is for the list.
        filtroInicial_ = true;
        if (EstadoVariaveis().SistemaAtivo == "Pet")
            if (QWidget* animal = pagina("PgAnimal")) {
                Pagina->setTabVisible(Pagina->indexOf(animal), true);
                Pagina->setCurrentWidget(animal);
            }
    } else {
        // The list is opened whole and marked as already filtered, so showEvent does not re-read
        // it and disturb the row about to be included.
        abrir();
        filtroInicial_ = true;
        if (QLineEdit* e = filtro("EdNomeCliente"))
            e->setText(nome);
        BtFiltro->setToolTip("Filtro ativo");
        PorGlifo(BtFiltro, "filtroon32");
        BtFiltro->setEnabled(false);
        if (QLineEdit* e = filtro("EdVendedor"))
            e->setReadOnly(false);
        // The customer being registered may be completed here, whatever the user's alter right.
        BtEditar->setEnabled(true);
        // The inclusion runs first because it fills the defaults; the caller's phone, company and
        // name are written over them afterwards.
        IncluirClick();
        Dataset& c = principal();
        c.fieldByName("foneresidencial").setAsString(fone);
        c.fieldByName("tipocli").setAsString("BOM");
        if (!empresa.isEmpty())
            c.fieldByName("empresa").setAsString(empresa);
        c.fieldByName("fantasia").setAsString(nome);
        c.fieldByName("nome").setAsString(nome);
        c.fieldByName("cgc").setAsString({});
        // The calling screen knows the customer by this name, so it may not be changed during the
        // inclusion.
        if (QLineEdit* e = campo("fantasia"))
            e->setReadOnly(true);
        // In the "Pet" system the window stays open after the first save; elsewhere that save
        // closes it.
        somenteInclusao = EstadoVariaveis().SistemaAtivo != "Pet";
        setWindowTitle(opcoes().tituloInclusao);
    }
    // With no control to return to, the window blocks the others when a name was given or modo is
    // "M". A call with a control, even with a name, leaves them usable.
    const bool espera = !controle && (modo == "M" || !nome.isEmpty());
    // Qt applies a change of modality only to a hidden window, so this has to come before show().
    setWindowModality(espera ? Qt::ApplicationModal : Qt::NonModal);
    show();
    if (controle)
        controle->setFocus();
    else
        DbgPrincipal->setFocus();
}

// Sees events before the controls do. Returning true keeps the event from its control; what is not
// handled here goes on to the base.
bool TCadastroCliente::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == BtClienteClonar && event->type() == QEvent::MouseButtonDblClick) {
        BtClienteClonarClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // campo() gives the first box of each column, so these are the two confirmation dates on
        // the e-mail page; the argument tells the alternative address from the main one.
        if (objeto == campo("emailconfirmadoquando") || objeto == campo("email1confirmadoquando")) {
            ConfirmarEmail(objeto == campo("email1confirmadoquando"));
            return true;
        }
    }
    if (objeto == DbgPrincipal && event->type() == QEvent::FocusIn && PgAnimal &&
        Pagina->currentWidget() == PgAnimal) {
        // An animal typed and not saved is saved before the customer list takes over: the list
        // would move to another customer and leave it behind. A refused one keeps the page, with
        // its message on the field to mend.
        Dataset& pet = PgAnimal->PetAnimal;
        if (pet.state() == Dataset::State::Edit || pet.state() == Dataset::State::Insert) {
            // GravarClick saves the current pair, so the animal's grid is made current first;
            // otherwise the save would go to the customer.
            DbgEnter(PgAnimal->DbgPetAnimal);
            try {
                GravarClick();
            } catch (const SilentAbort&) {
                // The animal's save writes the row itself and ends there, as a refusal does.
            }
            // The outcome is read from the dataset's state, since both a good save and a refusal
            // may end with SilentAbort. Still in edit means refused, and the focus event goes no
            // further.
            if (pet.state() == Dataset::State::Edit || pet.state() == Dataset::State::Insert)
                return true;
        }
    }
    if (objeto == PnFiltro && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // However the panel is left (its Esc, its run, "Cancelar", Alt+F), the filter button
        // comes back and the save with it.
        const bool mostrando = event->type() == QEvent::Show;
        // The filter button and the panel's run button are always opposites: one opens the panel,
        // the other works while it is open.
        BtFiltro->setEnabled(!mostrando);
        SigaFiltro->setEnabled(mostrando);
        // The save comes back only if the print panel is not showing.
        if (!mostrando && !PnImprimir->isVisible())
            BtGravar->setEnabled(true);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Other modifiers, such as the keypad's, are masked out, so Alt+N matches with them but
        // not together with Ctrl or Shift.
        const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == Qt::AltModifier && tecla->key() == Qt::Key_N) {
            if (BtClienteClonar->isEnabled())
                BtClienteClonarClick();
            // The key is consumed even when cloning is not allowed, so it does not reach the
            // control as ordinary typing.
            return true;
        }
    }
    return TCadastroBase::eventFilter(objeto, event);
}

void TCadastroCliente::closeEvent(QCloseEvent* event)
{
    RemoverClientesEmBranco();
    // The counterpart of the call in the constructor, with 0 in place of 1; both depend on the
    // same local setting.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", 0, true);
    cliFoto_->close();
    TCadastroBase::closeEvent(event);
}

void AbrirCadastroCliente(const QString& nome, const QString& empresa, const QString& modo,
                          const QString& fone, QWidget* controle)
{
    // The window has no parent and outlives this function. show() does not wait, so the caller
    // goes on at once even when the window is modal.
    auto* janela = new TCadastroCliente;
    janela->EditarCliente(nome, empresa, modo, fone, controle);
}
