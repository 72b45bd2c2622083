/*
 * Builds the customer window on the shared registry form: an options record sets up the base
 * class, and overridden hooks supply the defaults of a new row, the checks before a save, the
 * rename that follows it and the test before a delete. The filter boxes are kept by name in
 * filtros_ and gathered into one condition. The check before a save leaves the new trade name in
 * nomeNovo_, and the cascade compares it with the old one, so the two must run in that order.
 * Blank customers are removed when the window is prepared for a caller and again when it closes.
 */
#include "registries/cadastro_cliente.h"

#include "registries/cliente_regras.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/ctrl_tdb_grid.h"
#include "platform/ui/silent_abort.h"
#include "widgets/form_routines.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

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
    o.tituloFiltro = "Filtrar cliente";
    o.tituloImprimir = "Imprimir Cliente";
    o.dicaFiltro = "Selecionar clientes ( Alt + F )";
    o.direitoIncluir = "AeiIncluirCliente";
    o.direitoAlterar = "AeiAlterarCliente";
    o.direitoExcluir = "AeiExcluirCliente";
    o.direitoImprimir = "AeiImprimirCliente";
    o.perguntaEditar = OpcoesCadastro::PerguntaEditar::Sempre;
    o.perguntaExclusao = ", deseja excluir este registro ?";
    o.limiteOrdem = 100;
    // With this test a date box is empty when its text is empty or starts with a blank, so an
    // untouched mask such as "  /  /    " reads as no date.
    o.dataVazia = TesteDataVazia::PrimeiroBranco;
    o.teclasAlt = "BEFLPSN";
    return o;
}

// Blank customers are left behind by a registration abandoned half-way.
void RemoverClientesEmBranco()
{
    // This clears the whole table, not just the rows of this window. Null needs a test of its own
    // because "=" does not match it in SQL, and a name of "0" counts as blank too.
    ExecutaSql("delete from cliente where Fantasia=" + ColocarAspas("") +
               " or fantasia is null or fantasia=" + ColocarAspas("0"));
}

} // namespace

TCadastroCliente::TCadastroCliente(QWidget* parent) : TCadastroBase(OpcoesCliente(), parent)
{
    BtClienteClonar = new QPushButton("Clonar", PnIconis);
    BtClienteClonar->setObjectName("BtClienteClonar");
    BtClienteClonar->setToolTip("Clonar registro");
    // A click must not move the focus out of the box being edited.
    BtClienteClonar->setFocusPolicy(Qt::NoFocus);
    // A clone is a new row, so the button follows the right to include, as the base constructor
    // has already set it.
    BtClienteClonar->setEnabled(BtIncluir->isEnabled());
    // The button has no clicked handler: its double click is caught in eventFilter.
    BtClienteClonar->installEventFilter(this);
    // The cast relies on the base giving PnIconis a horizontal layout.
    static_cast<QHBoxLayout*>(PnIconis->layout())->insertWidget(6, BtClienteClonar);
    montarFiltros();
    abrir();
    // The pages come last because montarPaginas looks up fields of the dataset that abrir opens.
    montarPaginas();
}

void TCadastroCliente::montarPaginas()
{
    // One entry per page: its caption, then its columns with their labels and the conversion of
    // the typed text. PreencherPadroes shows the first page by its caption, so that text must stay
    // the same in both places.
    const struct
    {
        const char* legenda;
        std::vector<CampoPagina> campos;
    } paginas[] = {
        {"Dados Complementares",
         {{"fantasia", "Nome Fantasia", Rotina::Maiusculas},
          {"nome", "Razão Social", Rotina::Maiusculas},
          {"fonecomercial", "Fone Comercial"},
          {"nascimento", "Nascimento", Rotina::DataNula},
          {"cpf", "C.P.F."},
          {"identidade", "Identidade"},
          {"cgc", "C.N.P.J."},
          {"inscricaoestadual", "Inscrição Estadual"},
          {"inscricaomunicipal", "Inscrição Municipal"},
          {"foneresidencial", "Fone Residencial"},
          {"codigo", "Código"},
          {"tipocli", "Qualificação", Rotina::Maiusculas},
          {"vendedor", "Vendedor", Rotina::Maiusculas},
          {"ciente", "Mídia de Indicação", Rotina::Maiusculas},
          {"celular", "Celular"}}},
        {"Endereço",
         {{"endereco", "Endereço + Número", Rotina::Maiusculas},
          {"numero", "Número"},
          {"bairro", "Bairro", Rotina::Maiusculas},
          {"cidade", "Cidade", Rotina::Maiusculas},
          {"uf", "UF", Rotina::Maiusculas},
          {"estado", "Estado", Rotina::Maiusculas},
          {"pais", "País", Rotina::Maiusculas},
          {"cep", "CEP"},
          {"email", "E-mail principal", Rotina::CampoNulo},
          {"matriz", "Empresa Matriz", Rotina::Maiusculas}}},
        {"Condições Comerciais",
         {{"limitecredito", "Limite de Crédito R$"},
          {"vencimento", "Dia Vencimento"},
          {"preco", "Tipo de Preço"},
          {"indicacao", "Indicação", Rotina::Maiusculas},
          {"clientedesde", "Cliente desde", Rotina::DataNula}}},
        {"Redes Sociais", {{"facebook", "Facebook"}, {"whatsapp", "WhatsApp"}, {"twitter", "Twitter"}}},
        {"Cobrança", {{"celularcob", "Celular Cobrança"}, {"fonecobranca", "Fone Cobrança"}}},
    };
    for (const auto& p : paginas)
        adicionarPagina(p.legenda, p.campos, principal());
    Pagina->setCurrentIndex(0);
    // A new customer's company name starts as its trade name.
    principal().fieldByName("fantasia").onValidate = [this](Field& f) {
        // The copy is made while inserting and while the company name is still blank, so a typed
        // one is kept. Entering "PADARIA SOL" fills both; correcting the trade name to "PADARIA
        // LUA" afterwards leaves the company name as "PADARIA SOL".
        Field& nome = principal().fieldByName("nome");
        if (principal().state() == Dataset::State::Insert && nome.asString().trimmed().isEmpty())
            nome.setAsString(f.asString());
    };
}

void TCadastroCliente::montarFiltros()
{
    // The first text is the key under which MontarFiltro asks for the edit. A name changed here
    // alone makes the lookup there return a null pointer, which is used at once.
    const std::pair<const char*, const char*> textos[] = {
        {"FtRegistro", "Id"},
        {"EdNomeCliente", "Nome Fantasia"},
        {"EdRazao", "Razão Social"},
        {"EdTipoCliente", "Tipo do Cliente"},
        {"FiltroAtivo", "Ativo S/N"},
        {"FiltroContato", "Contato"},
        {"EdCPF", "CPF"},
        {"EdCodigo", "Código"},
        {"FiltroTelefone", "Fone comer/residencial"},
        {"EdCGC", "C.N.P.J."},
        {"FiltroBairro", "Bairro"},
        {"FiltroEmail", "Email"},
        {"EdVendedor", "Vendedor"},
        {"EdAtividade", "Atividade"},
        {"EdCidade", "Cidade"},
        {"EdUF", "Sigla  do Estado "},
    };
    for (const auto& [nome, rotulo] : textos) {
        // The window builds the condition itself (MontarFiltro); the column here only names the edit.
        QLineEdit* e = adicionarFiltro(rotulo, nome, FiltroCadastro::Modo::Igual);
        e->setObjectName(nome);
        filtros_.insert(nome, e);
    }
    // The two boxes stay out of filtros_, which holds line edits; MontarFiltro reads them through
    // their members.
    PessoaFisica = new QCheckBox("Pessoa Física", PnFiltro);
    PessoaJuridica = new QCheckBox("Pessoa Jurídica", PnFiltro);
    PnFiltro->layout()->addWidget(PessoaFisica);
    PnFiltro->layout()->addWidget(PessoaJuridica);
}

// Copies the boxes into a criteria record and leaves the SQL to MontarFiltroCliente, which returns
// the condition with the description shown to the user.
void TCadastroCliente::MontarFiltro(FiltroCadastro& filtro)
{
    CriteriosCliente k;
    // Trimming makes a box holding just blanks count as empty.
    const auto t = [this](const char* nome) { return filtros_.value(nome)->text().trimmed(); };
    k.id = t("FtRegistro");
    k.fantasia = t("EdNomeCliente");
    k.razao = t("EdRazao");
    k.tipoCliente = t("EdTipoCliente");
    k.ativo = t("FiltroAtivo");
    k.contato = t("FiltroContato");
    k.cpf = t("EdCPF");
    k.codigo = t("EdCodigo");
    k.telefone = t("FiltroTelefone");
    k.cnpj = t("EdCGC");
    k.bairro = t("FiltroBairro");
    k.email = t("FiltroEmail");
    k.vendedor = t("EdVendedor");
    k.atividade = t("EdAtividade");
    k.cidade = t("EdCidade");
    k.uf = t("EdUF");
    // Both kinds together would exclude nobody, so both marks are taken off, on the screen as
    // well, and neither criterion is passed on.
    if (PessoaFisica->isChecked() && PessoaJuridica->isChecked()) {
        PessoaFisica->setChecked(false);
        PessoaJuridica->setChecked(false);
    }
    k.pessoaFisica = PessoaFisica->isChecked();
    k.pessoaJuridica = PessoaJuridica->isChecked();
    // The rules get the number of companies, not the lists themselves.
    k.empresasVisiveis = static_cast<int>(EstadoVariaveis().EmpresaVisivel.size());
    k.empresasGrupo = static_cast<int>(EstadoVariaveis().EmpresaGrupo.size());
    const FiltroClienteMontado montado = MontarFiltroCliente(k);
    // FiltroCadastro joins its conditions with "and", which binds tighter than "or". Without the
    // brackets, "a or b" joined to "c" would be read as "a or (b and c)".
    if (!montado.condicao.isEmpty())
        filtro.adicionarCondicao("(" + montado.condicao + ")", montado.descricao);
}

void TCadastroCliente::PreencherPadroes(Dataset& ds)
{
    // The hook receives the dataset being filled; one that is not the customer's own is left
    // alone.
    if (&ds != &principal())
        return;
    PadroesCliente p;
    p.empresa = EmpresaUsuario;
    p.estado = DescricaoEstadoEmpresa;
    // The column is looked for first, because a query naming a column the table lacks would fail.
    // Without it the city keeps the initial value of PadroesCliente.
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "empresa", "cidade"))
        p.cidade = BuscarCampo("empresa", nullptr, "descricao", EmpresaUsuario, "cidade");
    // A country made of blanks counts as missing and becomes "BRASIL".
    p.pais = Pais.trimmed().isEmpty() ? "BRASIL" : Pais;
    p.limiteInicial =
        TextoParaValor(BuscarCampo("configpramvex", nullptr, "recno", "1", "LimiteInicialCliente"));
    PreencherPadroesCliente(ds, p);
    mostrarPagina("Dados Complementares");
}

void TCadastroCliente::VerificarAntesGravar(Dataset& ds)
{
    if (&ds != &principal())
        return;
    // The rules return the refusal, if there is one, as data: message, column, page and type.
    // Settings reach them through the callback, so they need no access to the configuration.
    const auto recusa = VerificarCliente(ds, EstadoVariaveis().EmpresaVisivel,
                                         [](const QString& chave) { return ConfigAtiva(chave); });
    if (recusa) {
        if (!recusa->pagina.isEmpty())
            mostrarPagina(recusa->pagina);
        // A refusal with a page moves the user to the edit of its column. When there is no page or
        // no such edit, the column name is handed to recusar instead.
        QLineEdit* foco = recusa->pagina.isEmpty() ? nullptr : campo(recusa->campo);
        recusar(recusa->mensagem, foco, foco ? QString() : recusa->campo, recusa->tipo);
    }
    // The call is made for its effect on DataHoraServidorValor, read just below. If no valid time
    // comes back, the row keeps its former "atualizado".
    DataHoraServidor(&QvDbGlobal().Rede);
    if (DataHoraServidorValor.isValid())
        ds.fieldByName("atualizado").setAsString(DataHoraServidorValor.toString("yyyy-MM-dd HH:mm:ss"));
    // Kept for CascataGravacao, trimmed as the old name is there, so that outer blanks alone do
    // not count as a rename.
    nomeNovo_ = ds.fieldByName("fantasia").asString().trimmed();
}

// Carries a changed trade name into the other tables during the save. A row without an old name,
// an empty new name or an unchanged one leaves nothing to do.
void TCadastroCliente::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    const QString antigo = nomeAntigo.trimmed();
    // The comparison respects case: "Sol" changed to "SOL" is a rename and goes through the
    // cascade.
    if (antigo.isEmpty() || nomeNovo_.isEmpty() || antigo == nomeNovo_)
        return;
    try {
        RenomearCliente(antigo, nomeNovo_);
    } catch (const SqlError& e) {
        // The abort passes through the save's transaction: the row and every rename are undone.
        MostrarMensagem(NomeUsuario + ", não foi possível alterar o nome do cliente de [" + antigo +
                            "] para [" + nomeNovo_ + "] em todos os arquivos, nada foi gravado !!! " +
                            e.message(),
                        "ERRO", "OK", {.cor = Vermelho});
        Abort();
    }
    // Reached after RenomearCliente has returned normally, so a failed rename leaves no log entry.
    GravarLog("Alteração Cliente",
              "Alterado Nome Fantasia de [" + antigo + "] para [" + nomeNovo_ + "] !!!!");
}

void TCadastroCliente::VerificarExclusao()
{
    // An empty reason lets the delete go on; otherwise the reason is shown and the focus goes back
    // to the list.
    const QString motivo = VerificarExclusaoCliente(principal().fieldByName("recno").asString(),
                                                    principal().fieldByName("fantasia").asString());
    if (!motivo.isEmpty())
        recusar(motivo, DbgPrincipal);
}

// Copies the current customer under NomeClone and then lists just that copy, ready to be renamed.
void TCadastroCliente::BtClienteClonarClick()
{
    Dataset& c = principal();
    // A pending change is saved and the action ends there, so the copy has to be asked for again
    // once the row is stored.
    if (c.state() == Dataset::State::Edit || c.state() == Dataset::State::Insert) {
        GravarClick();
        return;
    }
    if (!c.active() || c.isEmpty()) {
        DbgPrincipal->setFocus();
        return;
    }
    // Every clone gets the same fixed name, so a second one would be indistinguishable by trade
    // name, which is how customers are looked up here. The earlier clone must be renamed first.
    if (!BuscarCampo("cliente", nullptr, "fantasia", NomeClone, "recno").isEmpty()) {
        MostrarMensagem(
            NomeUsuario +
                ", Existe um Clone gerado pendente de alteração no nome Fantasia, só será possível "
                "fazer outro clone depois que essa alteração for feita, procure pelo Cliente de "
                "Nome Fantasia [" +
                NomeClone + "] e faça a alteração então volte a tentar fazer novos clones !!!",
            "Atenção", "OK", {.cor = Vermelho});
        // Moves the list to the pending clone if it is among the loaded rows.
        c.locate({"fantasia"}, {NomeClone}, true);
        DbgPrincipal->setFocus();
        return;
    }
    // Any answer other than "SIM" ends the action with nothing written.
    if (MostrarMensagem(NomeUsuario + ", deseja clonar este Cliente ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    ClonarCliente(c);
    abrir("where fantasia=" + ColocarAspas(NomeClone));
    MostrarMensagem(NomeUsuario + ", Clone Gerado com Sucesso !!!", "Atenção", "OK", {.cor = Amarelo});
    DbgPrincipal->setFocus();
}

// The name picks one of three ways: empty lists everyone, an existing one shows that customer, and
// an unknown one starts a registration filled with the caller's data.
void TCadastroCliente::EditarCliente(const QString& nomeDado, const QString& empresa, const QString& modo,
                                     const QString& fone, QWidget* controle)
{
    RemoverClientesEmBranco();
    // Clears the name remembered from an earlier customer before another is opened.
    nomeAntigo_.clear();
    const QString nome = nomeDado.trimmed();
    if (nome.isEmpty()) {
        abrir();
        setWindowTitle(opcoes().titulo);
    } else if (!BuscarCampo("cliente", nullptr, "fantasia", nome, "recno").isEmpty()) {
        abrir("where fantasia=" + ColocarAspas(nome));
        setWindowTitle(" Edição de Cliente Específico");
    } else {
        abrir();
        // This must come before the assignments below, which need the new row.
        IncluirClick();
        Dataset& c = principal();
        c.fieldByName("foneresidencial").setAsString(fone);
        c.fieldByName("tipocli").setAsString("BOM");
        if (!empresa.isEmpty())
            c.fieldByName("empresa").setAsString(empresa);
        c.fieldByName("fantasia").setAsString(nome);
        // The company name is written outright, replacing whatever was there, unlike the copy made
        // on validation, which respects a filled box.
        c.fieldByName("nome").setAsString(nome);
        c.fieldByName("cgc").setAsString({});
        // The name passed in stays fixed during the registration.
        if (QLineEdit* e = campo("fantasia"))
            e->setReadOnly(true);
        somenteInclusao = EstadoVariaveis().SistemaAtivo != "Pet";
        setWindowTitle(opcoes().tituloInclusao);
    }
    // A given control rules out modality. Without one, a name or the mode "M" makes the window
    // modal: "SOL" with no control blocks the other windows, while no name and no mode leaves them
    // usable.
    const bool espera = !controle && (modo == "M" || !nome.isEmpty());
    // Set before show(), because Qt ignores a change of modality on a window already visible.
    setWindowModality(espera ? Qt::ApplicationModal : Qt::NonModal);
    show();
    if (controle)
        controle->setFocus();
    else
        DbgPrincipal->setFocus();
}

bool TCadastroCliente::eventFilter(QObject* objeto, QEvent* event)
{
    // Returning true ends the event here; a single click goes on to the base class.
    if (objeto == BtClienteClonar && event->type() == QEvent::MouseButtonDblClick) {
        BtClienteClonarClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // The mask drops other flags, such as the one for the numeric keypad, which would spoil
        // the comparison. Alt+Shift+N does not match.
        const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == Qt::AltModifier && tecla->key() == Qt::Key_N) {
            if (BtClienteClonar->isEnabled())
                BtClienteClonarClick();
            // The key is consumed even with the button disabled, so Alt+N does nothing else.
            return true;
        }
    }
    return TCadastroBase::eventFilter(objeto, event);
}

void TCadastroCliente::closeEvent(QCloseEvent* event)
{
    // The cleaning runs before the base class handles the close, so it does not depend on what the
    // base decides.
    RemoverClientesEmBranco();
    TCadastroBase::closeEvent(event);
}

void AbrirCadastroCliente(const QString& nome, const QString& empresa, const QString& modo,
                          const QString& fone, QWidget* controle)
{
    // The window has no parent, and the call returns as soon as it is shown. Even when modal it
    // blocks input to other windows without making the caller wait for it to close.
    auto* janela = new TCadastroCliente;
    janela->EditarCliente(nome, empresa, modo, fone, controle);
}
