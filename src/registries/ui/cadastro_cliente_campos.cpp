// The customer window's field rules (what a typed value is stored as, or why it is refused) and
// the drop-down lists that open when the user enters certain boxes.

#include "registries/cliente_campos.h"
#include "registries/ui/cadastro_cliente.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Installs the store rules on the main dataset's fields, then the drop-down lists. An onSetText
// handler decides what text reaches the field, and an onValidate handler carries a stored value on
// to other fields or labels. The pages must already be built, because the edits are looked up here
// by column and page.
void TCadastroCliente::ligarRegras()
{
    Dataset& c = principal();
    const auto inclusao = [&c] { return c.state() == Dataset::State::Insert; };
    // Each edit tells which column the user typed into: the rules below judge what is typed, not
    // what other routines (the CNPJ lookup, the entry method) put into the row.
    for (QLineEdit* edit : camposPorPagina_) {
        // The map's keys have the form page/column, so "Endereco/bairro" yields "bairro". Edits of
        // one column on two pages therefore share a single mark in digitados_.
        const QString coluna = camposPorPagina_.key(edit).section('/', 1);
        // Qt emits textEdited for the user's typing but not for setText, which is what keeps
        // values filled in by code unmarked.
        connect(edit, &QLineEdit::textEdited, this, [this, coluna] { digitados_.insert(coluna); });
    }
    // Asking also consumes the mark: remove returns true once, and a later store by code counts as
    // not typed until the user types again.
    const auto digitado = [this](const QString& coluna) { return digitados_.remove(coluna); };

    // The names and the credit limit are protected by their own right.
    for (const char* nome : {"fantasia", "nome", "limitecredito"}) {
        Field& f = c.fieldByName(nome);
        // The handler already on the field is kept and called at the end, so the right is checked
        // in front of it instead of replacing it.
        auto anterior = f.onSetText;
        const QString coluna = nome;
        f.onSetText = [this, anterior, coluna, inclusao, digitado](Field& campo, const QString& texto) {
            if (digitado(coluna) &&
                !PodeDigitarCampoProtegido(coluna, inclusao(), TemDireito("ClienteAlterarCampos", false))) {
                MostrarMensagem(NomeUsuario + ", Você não direito de Alterar este campo !!!", "Atenção !!!",
                                "OK", {.cor = Vermelho});
                // The refused text is still in the box, so the field's current value is put back.
                // Nothing is stored on this path.
                if (QLineEdit* e = this->campo(coluna))
                    e->setText(campo.displayText());
                return;
            }
            if (anterior)
                anterior(campo, texto);
            else
                campo.setAsString(texto.trimmed());
        };
    }
    // mostrarRecusa never returns, so in the handlers below the lines after recusa(...) run only
    // for an accepted value.
    const auto recusa = [this](const std::optional<RecusaCliente>& r) {
        if (r)
            mostrarRecusa(*r);
    };
    c.fieldByName("cpf").onSetText = [&c, recusa](Field& f, const QString& texto) {
        recusa(VerificarCpfCliente(texto, c.fieldByName("recno").asString(),
                                   ConfigAtiva("clientepermitecpfigual")));
        f.setAsString(texto);
    };
    c.fieldByName("cgc").onSetText = [&c, recusa](Field& f, const QString& texto) {
        // The converted number is both checked and stored, so the check judges exactly what the
        // row will hold.
        const QString cnpj = CnpjDigitado(texto);
        recusa(VerificarCnpjCliente(cnpj, c.fieldByName("recno").asString(),
                                    ConfigAtiva("clientepermitecnpjigual")));
        f.setAsString(cnpj);
    };
    c.fieldByName("vencimento").onSetText = [recusa](Field& f, const QString& texto) {
        recusa(VerificarVencimentoCliente(texto));
        f.setAsString(texto.trimmed());
    };
    c.fieldByName("codigo").onSetText = [](Field& f, const QString& texto) {
        f.setAsString(CodigoClienteDigitado(texto));
    };
    c.fieldByName("codigoparticipante").onSetText = [recusa](Field& f, const QString& texto) {
        const auto r = VerificarCodigoParticipante(texto);
        // The clearing has to come before recusa, which does not return on a refusal. Unlike a
        // refused CPF or CNPJ, a refused code leaves the field empty.
        if (r)
            f.clear();
        recusa(r);
        f.setAsString(texto.trimmed());
    };
    c.fieldByName("cep").onSetText = [this, &c, digitado](Field& f, const QString& texto) {
        // Only a typed, non-empty CEP goes on to AplicarCepCliente; one set by code, or an emptied
        // box, is simply stored.
        if (!digitado("cep") || texto.trimmed().isEmpty()) {
            f.setAsString(texto);
            return;
        }
        showMinimized();
        AplicarCepCliente(c, f, texto.trimmed());
        showMaximized();
        mostrarPagina("Endereco");
        // Focus goes to the number when the row now has an address, otherwise to the address
        // itself so it can be typed.
        const bool temEndereco = !c.fieldByName("endereco").asString().trimmed().isEmpty();
        if (QLineEdit* proximo = campo(temEndereco ? "numero" : "endereco"))
            proximo->setFocus();
    };
    // This handler and the one for "estado" set each other's field. Comparing before setting ends
    // the exchange: once both values agree, neither writes again. An unknown code gives an empty
    // description and leaves "estado" alone.
    c.fieldByName("uf").onValidate = [&c](Field& f) {
        const QString descricao = DescricaoEstadoDaUf(f.asString().trimmed());
        if (!descricao.isEmpty() && c.fieldByName("estado").asString() != descricao)
            c.fieldByName("estado").setAsString(descricao);
    };
    c.fieldByName("estado").onValidate = [&c](Field& f) {
        const QString uf = UfDoEstado(f.asString().trimmed());
        if (!uf.isEmpty() && c.fieldByName("uf").asString() != uf)
            c.fieldByName("uf").setAsString(uf);
    };
    c.fieldByName("atividade").onValidate = [&c](Field& f) { RegistrarMudancaAtividade(c, f.asString()); };
    c.fieldByName("tabelapreco").onValidate = [this](Field& f) {
        EdTabelaPreco->setText(DescricaoTabelaPreco(f.asString()));
    };
    c.fieldByName("id_convenio").onValidate = [this](Field& f) {
        EdConvenio->setText(DescricaoConvenio(f.asString()));
    };

    // The drop-down lists of the boxes that list a lookup table.
    const auto suspensa = [this](QLineEdit* edit, const char* tabela, const char* coluna, int linhas,
                                 QLineEdit* proximo, const char* condicao = "") {
        adicionarSuspensa(edit, {tabela, coluna, condicao, linhas, proximo});
    };
    // "bairro" is on two pages, and campo() returns just one edit per column, so each box is
    // fetched by its page to get its own list.
    suspensa(campoNaPagina("PgTarvel", "bairro"), "bairro", "bairro", 7,
             campoNaPagina("PgTarvel", "referencia"));
    suspensa(campoNaPagina("Endereco", "bairro"), "bairro", "bairro", 7, campo("cidade"));
    suspensa(campo("logradouro"), "logradouro", "logradouro", 7, campo("bairro"));
    suspensa(campo("cidade"), "cidade", "cidade", 7, campo("uf"));
    suspensa(campo("uf"), "estado", "codigo", 5, campo("estado"));
    suspensa(campo("estado"), "estado", "descricao", 5, campo("referencia"));
    suspensa(campo("pais"), "pais", "pais", 5, campo("matriz"));
    suspensa(campo("ufcob"), "estado", "codigo", 4, campo("cepcob"));
    suspensa(campoNaPagina("Complemento", "tipocli"), "tipocli", "tipo", 7, campo("vendedor"));
    // A name starting with @ is a marker, not a table; PrepararSuspensa replaces it with the real
    // table or condition.
    suspensa(campoNaPagina("Complemento", "vendedor"), "@vendedores", "nome", 7, campo("foneresidencial"));
    suspensa(campo("ciente"), "ciente", "descricao", 4, campo("pai"));
    suspensa(campo("civil"), "civil", "descricao", 6, campo("indicacao"));
    suspensa(campo("indicacao"), "Indica", "Indicacao", 6, campo("diaspagar1"));
    suspensa(campoNaPagina("PgCondicaoComercial", "formapagamento"), "formapag", "descricao", 6,
             campo("id_convenio"), "@formas");
    suspensa(campo("email1pergunta1"), "emailpergunta", "pergunta", 7, campo("email1resposta1"));
    suspensa(campo("email1pergunta2"), "emailpergunta", "pergunta", 5, campo("email1resposta2"));
    suspensa(campo("email1pergunta3"), "emailpergunta", "pergunta", 4, campo("email1resposta3"));
}

void TCadastroCliente::PrepararSuspensa(Suspensa& s)
{
    if (s.tabela == "@vendedores") {
        // The active resellers and salespeople, gathered afresh in this workstation's work table.
        MontarTabelaVendedores({});
        s.tabela = TabelaVendedoresTemporaria();
        s.conexao = "tmp";
    }
    if (s.condicao == "@formas") {
        // With no current customer row, the user's own company decides which payment forms are
        // listed.
        const QString empresa = principal().active() && !principal().isEmpty()
                                    ? principal().fieldByName("empresa").asString()
                                    : EmpresaUsuario;
        // Rows without a company serve all of them. Coalesce lets a null flag pass, since ''
        // differs from 'N', so only an explicit 'N' hides a form. Grouping shows a repeated
        // description once.
        s.condicao = " where (empresa='' or empresa is null or empresa=" + ColocarAspas(empresa) +
                     ") and coalesce(usarvenda,'')<>'N' and coalesce(ativo,'')<>'N' group by descricao "
                     "order by descricao";
    }
}

bool TCadastroCliente::EditarPelaSuspensa()
{
    // A false result means the edit was refused, and it goes back to the caller unchanged.
    return editarCliente();
}

void TCadastroCliente::SuspensaEscolhida()
{
    mostrarListas();
}
