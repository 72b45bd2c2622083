/*
 * Prepares the customer registry's printed listings and its e-mail lists. The flat listings are
 * described in one table, from which `MontaImpressao1N` fills the print's column slots by title;
 * the analytic listing has a fixed card layout of its own, whose first value comes from a column
 * that `SqlCartoesCliente` adds to the query. The e-mail texts are built from rows already loaded
 * in the customer dataset and from the table `contat`, read through the shared connection.
 */
#include "registries/cliente_listagens.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "printing/imp_generico.h"
#include "printing/listagem_plana.h"

namespace {

// One column of a flat listing. `campo` is the dataset column printed under `cabecalho`; the
// alignment and `ajustar` may be left out of a table row, which gives a left-aligned cell cut at
// its edge.
struct Coluna
{
    const char* cabecalho;
    int largura;
    const char* campo;
    int alinhamento = Qt::AlignLeft;
    // The cell grows to its text, which wraps, where the others are cut at the column's edge.
    bool ajustar = false;
};

// `titulo` is the key the listing is found by, and `principal` is the heading that gets printed,
// so the two can differ.
struct Listagem
{
    const char* titulo;
    const char* principal;
    std::vector<Coluna> colunas;
};

// Marks a heading whose text is known only at run time; `MontaImpressao1N` puts the caller's label
// in its place.
const QString RotuloRazao = "@razao";

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<Listagem>& Listagens()
{
    static const std::vector<Listagem> l = {
        {"Listagem Sintética de Clientes",
         "Cadastro de Clientes Sintético",
         {{"Nome Fantasia", 160, "Fantasia"},
          {"Cidade", 88, "Cidade"},
          {"UF", 22, "UF"},
          {"Contato", 86, "Apelido"},
          {"Fone Comercial", 80, "FoneComercial", Qt::AlignLeft, true},
          {"Fone Res", 80, "FoneResidencial"},
          {"Email", 190, "email"}}},
        {"Listagem Sintética com Tipo de Cliente",
         "Cadastro de Tipo de Clientes Sintético",
         {{"Nome Fantasia", 160, "fantasia", Qt::AlignLeft, true},
          {"Cidade", 90, "cidade"},
          {"UF", 18, "UF"},
          {"CPF", 78, "CPF"},
          {"CGC", 94, "CGC"},
          {"Insc Estadual", 72, "InscricaoEstadual"},
          {"Contato", 60, "Apelido"},
          {"Fone Comercial", 70, "FoneComercial"},
          {"Tipo", 60, "TipoCli"}}},
        {"Listagem Sintética com Plano Saúde",
         "Cadastro de Clientes Sintético com Plano Saúde",
         {{"Nome Fantasia", 180, "Fantasia", Qt::AlignLeft, true},
          {"Cidade", 98, "Cidade"},
          {"UF", 22, "UF"},
          {"Contato", 86, "Apelido"},
          {"Fone Comercial", 94, "FoneComercial"},
          {"Fone Res", 86, "FoneResidencial"},
          {"Plano Saúde", 152, "PlanoSaude"}}},
        {"Nome + Cidade + Vendedor + Limite de Crédito",
         "Cadastro de Clientes Sintético com Limite de Crédito",
         {{"Nome Fantasia", 210, "Fantasia"},
          {"@razao", 200, "Nome"},
          {"Cidade", 100, "Cidade"},
          {"Vendedor", 100, "Vendedor"},
          {"Limite de Crédito", 90, "LimiteCredito", Qt::AlignRight}}},
        {"Listagem de Aniversariantes",
         "Cadastro de Clientes com Data de Nascimento",
         {{"Nome Fantasia", 250, "Fantasia", Qt::AlignLeft, true},
          {"Cidade", 110, "Cidade"},
          {"UF", 22, "UF"},
          {"Nascimento", 60, "Nascimento", Qt::AlignHCenter},
          {"Telefone", 70, "FoneResidencial"},
          {"Email", 200, "email"}}},
    };
    return l;
}

// The semicolon closes each entry, the last one included, so entries can be joined by simply
// appending them.
QString Entrada(const QString& nome, const QString& email, bool umPorLinha)
{
    return nome + "<" + email + ">;" + (umPorLinha ? "\r\n" : "");
}

} // namespace

// The titles spelled out here must match those in `Listagens()` letter for letter, because
// `MontaImpressao1N` finds a listing by exact comparison. A title changed in one place only would
// still be offered but no longer found.
QStringList TitulosListagemCliente()
{
    return {TituloAnalitica,
            TituloAniversariantes,
            "Listagem Sintética com Tipo de Cliente",
            "Listagem Sintética com Plano Saúde",
            "Listagem Sintética de Clientes",
            "Nome + Cidade + Vendedor + Limite de Crédito",
            TituloFicha};
}

// Returns false, with `listagem` untouched, when the title is not in the table; the caller has to
// handle such a title another way.
bool MontaImpressao1N(ListagemPlana& listagem, const QString& titulo, const QString& rotuloRazao)
{
    for (const Listagem& l : Listagens()) {
        if (titulo != l.titulo)
            continue;
        listagem.TituloPrincipal = l.principal;
        // Stops at the shorter of the two sides. A listing with five columns fills slots 0 to 4
        // and leaves the later ones as they were.
        for (size_t i = 0; i < l.colunas.size() && i < listagem.Colunas.size(); ++i) {
            const Coluna& c = l.colunas[i];
            SlotListagem& s = listagem.Colunas[i];
            s.cabecalho = QString(c.cabecalho) == RotuloRazao ? rotuloRazao : QString(c.cabecalho);
            s.largura = c.largura;
            s.campo = c.campo;
            s.alinhamento = c.alinhamento;
            s.ajustar = c.ajustar;
        }
        // No totals print.
        for (size_t k = 0; k < 3; ++k)
            listagem.SomaLabel[k].clear();
        return true;
    }
    return false;
}

// Adds the column `CodFant`, which the first field of `MontaImpressaoCliente` prints. A code
// "0000000123" of customer X gives "123 - X", the cast dropping the zeros on the left; a null or
// blank code gives the name alone.
QString SqlCartoesCliente(const QString& sqlLista)
{
    // The card's "Cod/Fant:" is a value of the print alone, computed with the rows read.
    const QString expressao =
        "if(trim(ifnull(codigo,''))='',fantasia,concat(cast(trim(codigo) as signed),' - ',"
        "fantasia)) as CodFant";
    QString sql = sqlLista;
    // Only the first "select *" is extended, in any letter case, and the rest of the statement,
    // with its filter and order, stays. A statement that lists its columns comes back unchanged
    // and so has no `CodFant`.
    const qsizetype i = sql.indexOf("select *", 0, Qt::CaseInsensitive);
    if (i < 0)
        return sql;
    return sql.replace(i, 8, "select *," + expressao);
}

void MontaImpressaoCliente(TImpGenerico03& c)
{
    // A label and its value, side by side on one line of the card. In the first pair the label
    // starts at 5 and is 48 wide, ending at 53; the value starts at 54 and ends at 359, before the
    // next label at 365.
    struct Par
    {
        double topo;
        const char* rotulo;
        double esquerda, largura;
        const char* campo;
        double esquerdaCampo, larguraCampo;
    };
    static const Par pares[] = {
        {2, "Cod/Fant:", 5, 48, "CodFant", 54, 305},
        {2, "Contato:", 365, 42, "Apelido", 408, 101},
        {2, "R.Social:", 515, 45, "Nome", 567, 200},
        {18, "Identidade:", 5, 54, "Identidade", 60, 111},
        {18, "CPF:", 181, 25, "Cpf", 208, 143},
        {18, "CNPJ:", 365, 27, "Cgc", 395, 117},
        {18, "Insc.Est:", 515, 45, "InscricaoEstadual", 560, 161},
        {18, "Tipo:", 627, 23, "TipoCli", 652, 81},
        {34, "Endereço:", 6, 51, "Endereco", 57, 309},
        {34, "Bairro:", 365, 32, "Bairro", 399, 221},
        {34, "CEP:", 627, 21, "CEP", 656, 79},
        {49, "Cidade:", 5, 35, "Cidade", 42, 127},
        {49, "Estado:", 181, 31, "Estado", 214, 147},
        {49, "Fone Com:", 365, 70, "FoneComercial", 436, 101},
        {49, "Nascimento:", 587, 62, "Nascimento", 652, 60},
        {65, "Email:", 5, 27, "Email", 34, 141},
        {65, "Fax:", 181, 26, "Fax", 212, 131},
        {65, "Fone Res:", 365, 72, "FoneResidencial", 440, 138},
        {65, "Cli Desde:", 585, 59, "ClienteDesde", 656, 100},
        {81, "Histórico:", 5, 39, "Historico", 52, 311},
        {81, "Vendedor:", 365, 50, "Vendedor", 413, 167},
        {81, "Limite:", 585, 71, "LimiteCredito", 664, 55},
    };
    c.TituloPrincipal = "Cadastro de Clientes Analítico";
    // The band holds the whole card of one customer: the last line of fields starts at 81, so a
    // further line needs a taller band.
    c.AlturaBanda = 100;
    for (size_t i = 0; i < std::size(pares) && i < c.Colunas.size(); ++i) {
        const Par& p = pares[i];
        // The same `topo` goes to the label and to the cell, which keeps both on one line.
        c.Colunas[i] = {.cabecalho = p.rotulo,
                        .esquerda = p.esquerda,
                        .largura = p.largura,
                        .campo = p.campo,
                        .topo = p.topo,
                        .topoCelula = p.topo,
                        .esquerdaCelula = p.esquerdaCampo,
                        .larguraCelula = p.larguraCampo};
    }
}

QString TituloSelecao(const QString& sqlLista, const QString& descricao, int linhas)
{
    const QString selecao = sqlLista.contains("where", Qt::CaseInsensitive) ? descricao : "Todo o Arquivo";
    return selecao + ", Total de Clientes " + QString::number(linhas);
}

// Lists each customer that has an address, followed by its contacts that have one. The contacts of
// a customer without an address of its own are not looked up. A closed dataset, or one lacking
// either column, gives an empty text.
QString TextoListaEmailCliente(Dataset& clientes, bool umPorLinha, const std::function<void(int)>& progresso)
{
    QString texto;
    if (!clientes.active())
        return texto;
    Field* fantasia = clientes.findField("fantasia");
    Field* email = clientes.findField("email");
    if (!fantasia || !email)
        return texto;
    // Rows are read by number, without `first` or `next` on the customer dataset; a null value
    // counts as empty text.
    for (int linha = 0; linha < clientes.recordCount(); ++linha) {
        const QString nome = clientes.rawAt(linha, fantasia->index()).value_or(QString());
        const QString endereco = clientes.rawAt(linha, email->index()).value_or(QString()).trimmed();
        if (!endereco.isEmpty()) {
            texto += Entrada(nome, endereco, umPorLinha);
            Dataset contatos;
            // One query runs for each customer with an address, joined by the trade name and not
            // by recno. If it cannot be opened, the customer's own entry still stays in the list.
            if (AbrirSql(contatos, &QvDbGlobal().Rede,
                         "select contato,email from contat where fantasia=" + ColocarAspas(nome)))
                for (contatos.first(); !contatos.eof(); contatos.next()) {
                    const QString seu = contatos.fieldByName("email").asString().trimmed();
                    if (!seu.isEmpty())
                        texto += Entrada(nome + " + " + contatos.fieldByName("contato").asString(), seu,
                                         umPorLinha);
                }
        }
        // Called for rows without an address too, so the count runs from 1 up to `recordCount()`.
        if (progresso)
            progresso(linha + 1);
    }
    return texto;
}

// Here the entry carries the contact's name alone, without the customer's name before it. A query
// that cannot be opened gives the same empty text as a customer without contact addresses.
QString TextoListaEmailContatos(const QString& fantasia, bool umPorLinha)
{
    QString texto;
    Dataset contatos;
    if (!AbrirSql(contatos, &QvDbGlobal().Rede,
                  "select contato,email from contat where fantasia=" + ColocarAspas(fantasia) +
                      " order by contato"))
        return texto;
    for (contatos.first(); !contatos.eof(); contatos.next()) {
        const QString email = contatos.fieldByName("email").asString().trimmed();
        if (!email.isEmpty())
            texto += Entrada(contatos.fieldByName("contato").asString(), email, umPorLinha);
    }
    return texto;
}
