/*
 * Keeps the text copies of lookup tables in step when a lookup row is renamed, and finds the
 * reason why such a row may not be deleted. A rename takes its entry from CascataDe and passes it
 * to RenomearCopias, which rewrites the copies table by table. Deletion has two paths:
 * VerificacaoDe with MotivoRecusaExclusao works from a declared list of references, while
 * MotivoRecusaPorUso runs queries written for particular tables. Both deletion paths answer with a
 * message, and an empty one means that no use was found. A lookup that fails for a reason other
 * than a missing table or column also gives a message, so the row stays.
 */
#include "tables/cascata.h"

#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

#include <algorithm>
#include <optional>

namespace {

// Turns "table.column" names into copies and hands the notice to the first one only. With the
// targets "vendedor.Tipo" and "cliente.profissao", the first copy carries the notice for vendedor
// and the second has an empty one for cliente. Each target needs its dot, because the part after
// it is read without a check.
std::vector<CopiaTexto> Copias(const QString& aviso, const QStringList& alvos)
{
    std::vector<CopiaTexto> lista;
    QString pendente = aviso;
    for (const QString& alvo : alvos) {
        const QStringList partes = alvo.split('.');
        lista.push_back({pendente, partes.at(0), partes.at(1)});
        // From the second target on the notice is empty, so RenomearCopias shows it once for the
        // whole group.
        pendente.clear();
    }
    return lista;
}

// The list is built on the first call and lives until the program ends, which is why CascataDe can
// hand out pointers into it. Table names are written in lower case here, since CascataDe lowers
// only the name it is asked for. Copies in the same table must stand next to each other to be
// rewritten by one statement.
const std::vector<CascataTabela>& Cascatas()
{
    static const std::vector<CascataTabela> lista = [] {
        std::vector<CascataTabela> c = {
            {"pontooco", "descricao",
             Copias("Alterando Ocorrência em Ponto Eletrônico !!!", {"ponto.motivo"})},
            {"assunto", "assunto",
             Copias("Alterando Assunto em Atendimento !!!", {"atendcli.assunto", "concluid.assunto"})},
            {"espdente", "descricao", Copias("Alterando Especialidade !!!", {"dentista.especialidade"})},
            {"funcao", "descricao",
             Copias("Alterando Função em Funcionários / Vendedores !!!",
                    {"vendedor.Tipo", "cliente.profissao"})},
            {"procede", "descricao", Copias("Alterando Procedimento !!!", {"radiogdt.Ocorrencia"})},
            {"atividad", "atividade",
             Copias("Alterando atividade em cliente. Aguarde um Instante !!!", {"cliente.Atividade"})},
            {"cidade", "cidade",
             Copias("Alterando Cidade em Clientes. Aguarde um Instante !!!",
                    {"fornec.Cidade", "amigos.Cidade", "clipot.Cidade", "cliente.Cidade", "cliente.Cidadecob",
                     "cliente.Cidadecomercial"})},
            {"ciente", "descricao",
             Copias("Alterando Mídia da Indicação em Cliente. Aguarde um Instante !!!", {"cliente.ciente"})},
            {"bairro", "bairro",
             Copias("Alterando Bairro em Clientes. Aguarde um Instante !!!",
                    {"fornec.bairro", "amigos.bairro", "clipot.bairro", "cliente.bairro", "cliente.bairrocob",
                     "cliente.bairrocomercial"})},
            {"banco", "descricao", Copias("Alterando Banco em Conta Corrente !!!", {"conta.nomebanco"})},
            {"situacao", "situacao", Copias("Alterando Situação no Pós-Venda !!!", {"posvenda.Situacao"})},
            {"indica", "indicacao",
             Copias({}, {"recpag.Cliente", "cliente.Indicacao", "clipot.Indicacao", "clistdby.Indicacao"})},
            {"civil", "descricao", Copias({}, {"cliente.civil"})},
            {"tributo", "codigo", Copias({}, {"estoque.tributaria"})},
            {"tipocli", "tipo", Copias({}, {"cliente.tipocli", "clicont.status"})},
            {"motivocancela", "descricao", Copias({}, {"clicont.motivocancelamento"})},
            {"ccustos", "descricao",
             Copias({}, {"prisec.Secundario", "rateio.SecundarioRatiar", "recpag.CustoSecundario",
                         "hstconta.CustoSecundario"})},
        };
        // The health plans and the result centres are renamed from their own screens' queries.
        c.push_back(
            {"convenio",
             "planosaude",
             {{"Alterando Convênio em Procedimentos !!!", "procede", "planosaude"},
              {"Alterando Convênio em Pacientes !!!", "radiog", "PlanoSaude"},
              {"Alterando Convênio em Indíce !!!", "convenious", "PlanoSaude"},
              {"Alterando Plano de Saúde em Cliente. Aguarde um Instante !!!", "cliente", "PlanoSaude"},
              {"Alterando Plano de Saúde em Cliente Potencial. Aguarde um Instante !!!", "clipot",
               "PlanoSaude"}}});
        // The rateio copy has an empty notice, so no new one is shown when its turn comes.
        c.push_back({"ccustop",
                     "descricao",
                     {{"Alterando Centro de Resultado em Centro de Reultado x Plano de Contas. Aguarde um "
                       "Instante !!!",
                       "prisec", "Principal"},
                      {{}, "rateio", "PrincipalRatiar"},
                      {"Alterando Centro de Resultado no Financeiro. Aguarde um Instante !!!", "recpag",
                       "CustoPrincipal"},
                      {"Alterando Centro de Resultado no Financeiro Histórico. Aguarde um Instante !!!",
                       "hstconta", "CustoPrincipal"}}});
        // The setor cascade shows one notice per table.
        c.push_back({"setor",
                     "descricao",
                     {{"Alterando nos Vendedores !!!", "vendedor", "setor"},
                      {"Alterando em usuários !!!", "usuario", "setor"},
                      {"Alterando em Projetos !!!", "projeto", "setor"},
                      {"Alterando em Atendimentos Concluídos !!!", "concluid", "setor"},
                      {"Alterando em Atendimentos Pendentes !!!", "atendcli", "setor"},
                      {"Alterando em Revendas !!!", "revenda", "setor"}}});
        c.push_back(
            {"formapag",
             "descricao",
             {{"Alterando Forma de Pagamento em Lançamento de Contas [ 1 / 4 ]", "recpag", "FormaPagamento"},
              {"Alterando Forma de Pagamento em Histórico de Lançamento de Contas [ 2 / 4 ]", "hstconta",
               "FormaPagamento"},
              {"Alterando Forma de Pagamento em Clientes [ 3 / 4 ]", "cliente", "FormaPagamento"}}});
        c.push_back({"grupo",
                     "descricao",
                     {{"Alterando Grupo em Estoque Não Interrompa - 1/2", "estoque", "grupo"},
                      {"Alterando Grupo em Grupo x Subgrupo Não Interrompa - 2/2", "grusub", "grupo"}}});
        c.push_back(
            {"subgrupo",
             "descricao",
             {{"Alterando Sub Grupo em Estoque Não Interrompa - 1/2", "estoque", "subgrupo"},
              {"Alterando Sub Grupo em Grupo x Subgrupo Não Interrompa - 2/2", "grusub", "subgrupo"}}});
        // Gives extra1 to extra3, each tied to the stock column with the same digit: extra2
        // renames estoque.EstoqueExtra2.
        for (int i = 1; i <= 3; ++i)
            c.push_back(
                {"extra" + QString::number(i), "descricao",
                 Copias("Alterando Titulo em Estoque !!!", {"estoque.EstoqueExtra" + QString::number(i)})});
        for (int i = 1; i <= 12; ++i) {
            // Two digits are needed on both sides: 3 gives titulo03 and produtos.Caracteristica03,
            // while 12 stays as it is.
            const QString n = QString::number(i).rightJustified(2, '0');
            c.push_back(
                {"titulo" + n, "descricao",
                 Copias("Alterando Titulo em Itens de Produção !!!", {"produtos.Caracteristica" + n})});
        }
        // Each of the account's tables has a notice of its own.
        c.push_back(
            {"conta",
             "clienteconta",
             {{"Alterando Conta Corrente no Financeiro. Aguarde um Instante !!!", "recpag", "ClienteConta"},
              {"Alterando Conta Corrente no Financeiro Histórico. Aguarde um Instante !!!", "hstconta",
               "ClienteConta"}}});
        // The two estoque copies are neighbours, so natureza and naturezaentrada change in one
        // update under the notice of the first.
        c.push_back({"natureza",
                     "codigo",
                     {{"Alterando Natureza em Venda - 1/5", "venda", "natureza"},
                      {"Alterando Natureza em Ordem de Serviço - 1/5", "os", "natureza"},
                      {"Alterando Natureza em Detalhe da Venda - 1/5", "vendadet", "natureza"},
                      {"Alterando Natureza em Detalhe da Ordem de serviço - 1/5", "osdet", "natureza"},
                      {"Alterando Natureza em Cadastro de Estoque - 1/5", "estoque", "natureza"},
                      {{}, "estoque", "naturezaentrada"}}});
        // The unit table is also a target of its own rename: its rows name a related unit in the
        // column unidade, and that text must follow the new description. FarmaciaPopular is
        // compared in lower case when tables are looked up, but the update uses the spelling given
        // here.
        c.push_back({"unidade",
                     "descricao",
                     {{"Aguarde e não interrompa - 1/5", "unidade", "unidade"},
                      {"Aguarde e não interrompa - 2/5", "estoque", "unidade"},
                      {"Aguarde e não interrompa - 3/5", "estoqueunidade", "unidade"},
                      {"Aguarde e não interrompa - 4/5", "vendadet", "unidade"},
                      {{}, "dethst", "unidade"},
                      {"Aguarde e não interrompa - 5/8", "produtos", "unidade"},
                      {{}, "prodthst", "unidade"},
                      {"Aguarde e não interrompa - 6/8", "matprima", "unidade"},
                      {{}, "matphst", "unidade"},
                      {"Aguarde e não interrompa - 7/8", "osdet", "unidade"},
                      {{}, "osdethst", "unidade"},
                      {"Aguarde e não interrompa - 8/8", "movdet", "unidade"},
                      {{}, "ittrans", "unidade"},
                      {{}, "FarmaciaPopular", "unidade"}}});
        return c;
    }();
    return lista;
}

// References are tried in the order written and the first one with a matching row supplies the
// message, so the order decides what the user reads when several tables use the value. As with the
// cascades, names must be in lower case and the list stays in memory for the pointers
// VerificacaoDe returns.
const std::vector<VerificacaoExclusao>& Verificacoes()
{
    static const std::vector<VerificacaoExclusao> lista = [] {
        // The leading space matters: ComApelido puts the user's name before a message that starts
        // with a space or a comma. Messages that start with a letter are shown as they are.
        const QString estoque = " impossível excluir. Registro usado em estoque !!!";
        std::vector<VerificacaoExclusao> v = {
            {"funcao",
             "descricao",
             false,
             {},
             {{"vendedor", "tipo", " impossível excluir. Registro usado em Funcionários / Vendedores !!!"}}},
            {"grupo", "descricao", false, {}, {{"estoque", "grupo", estoque, true}}},
            {"subgrupo", "descricao", false, {}, {{"estoque", "subgrupo", estoque, true}}},
            {"espdente",
             "descricao",
             false,
             {},
             {{"dentista", "especialidade", " impossível excluir. Registro usado em Dentista / médico !!!",
               true}}},
            {"pontooco",
             "descricao",
             false,
             {},
             {{"ponto", "motivo", " impossível excluir. Registro usado em Ponto Eletrônico !!!", true}}},
            {"assunto",
             "assunto",
             false,
             {},
             {{"atendcli", "assunto", " impossível excluir. Registro usado em Atendimento aberto !!!", true},
              {"concluid", "assunto", " impossível excluir. Registro usado em Atendimento concluído !!!",
               true}}},
            {"atividad",
             "atividade",
             false,
             {},
             {{"cliente", "atividade", "Impossível Excluir. Atividade usada em Cliente !!!"},
              {"clipot", "atividade", "Impossível Excluir. Atividade usada em Cliente Potencial !!!"}}},
            {"ciente",
             "descricao",
             false,
             {},
             {{"cliente", "ciente", "Impossível Excluir. Registro usado em Cliente !!!"}}},
            {"tipocli",
             "tipo",
             false,
             {},
             {{"cliente", "tipocli", "Impossível Excluir. Registro Usado em Cliente !!!"}}},
            {"indica",
             "indicacao",
             true,
             " esse tipo de registro não pode  ser excluído. Se não vai usar mais o indicador Inative ele "
             "preenchendo o campo (Ativo = N) !!!",
             {},
             "ativo"},
        };
        // The column name ends in the same digit as the table: extra1 is looked up in
        // estoque.EstoqueExtra1.
        for (int i = 1; i <= 3; ++i)
            v.push_back({"extra" + QString::number(i),
                         "descricao",
                         false,
                         {},
                         {{"estoque", "EstoqueExtra" + QString::number(i),
                           " Impossível Excluir. Registro usado em estoque !!! "}},
                         "descricao"});
        for (int i = 1; i <= 12; ++i) {
            // Padded as in Cascatas(), so that 7 gives titulo07 and CARACTERISTICA07.
            const QString n = QString::number(i).rightJustified(2, '0');
            v.push_back({"titulo" + n,
                         "descricao",
                         false,
                         {},
                         {{"produtos", "CARACTERISTICA" + n,
                           " Impossível Excluir. Registro Usado em Itens de Produção !!!"}},
                         "descricao"});
        }
        return v;
    }();
    return lista;
}

// Prefixes the user's name only when the message leaves room for it. With the user "caixa", "
// impossível excluir." becomes "caixa impossível excluir.", while "Impossível Excluir." is
// returned unchanged.
QString ComApelido(const QString& mensagem)
{
    return mensagem.startsWith(' ') || mensagem.startsWith(',') ? NomeUsuario + mensagem : mensagem;
}

// A table this installation does not have, or one without the column, holds no copy.
bool SemCopias(const SqlError& erro)
{
    // MotivoRecusaExclusao then goes on to its next reference, and PrimeiraLinha answers that
    // there is no row.
    return erro.isMissingTable() || erro.isUnknownColumn();
}

// A lookup that failed otherwise (the connection lost, a damaged table) cannot tell the row is
// unused: the row stays, and the server's text says why.
QString UsoNaoConferido(const SqlError& erro)
{
    // The text is never empty, so callers that read an empty answer as "no use found" take this
    // one as a refusal.
    return NomeUsuario +
           ", não foi possível conferir se o registro está em uso, nada foi excluído: " + erro.message();
}

} // namespace

// The caller may write the table name in any case. The pointer belongs to the static list and must
// not be deleted; null means that no copies are declared for the table.
const CascataTabela* CascataDe(const QString& tabela)
{
    for (const CascataTabela& c : Cascatas())
        if (c.tabela == tabela.toLower())
            return &c;
    return nullptr;
}

// Replaces the old text by the new one in every declared copy whose table exists. The result
// counts the update statements run, not the rows changed. No transaction is opened here, so
// grouping the updates with the rename of the lookup row itself is left to the caller.
int RenomearCopias(Connection& conexao, const CascataTabela& cascata, const QString& antigo,
                   const QString& novo)
{
    // An empty old text would match all rows where the column is blank and fill them with the new
    // name. The comparison is case sensitive, so a rename that only changes capitals still goes
    // through.
    if (antigo.isEmpty() || antigo == novo)
        return 0;
    // A table this installation does not have holds no copies (the contract tables, for one).
    QStringList nomes;
    // MySQL does not accept an empty "in ()", so a cascade must hold at least one copy, as each
    // entry of Cascatas() does. A table named several times only repeats in the list.
    for (const CopiaTexto& copia : cascata.copias)
        nomes << ColocarAspas(copia.tabela.toLower());
    // One query finds all the tables present in the current schema. Both sides are lowered because
    // the case in which MySQL reports table names depends on the server's settings.
    QStringList existentes;
    for (const auto& linha :
         conexao
             .query("select lower(table_name) from information_schema.tables where table_schema=database() "
                    "and lower(table_name) in (" +
                    nomes.join(',') + ")")
             .rows)
        existentes << linha.at(0).value_or(QString());
    // The copies of one table are rewritten by one statement: a single pass over its rows, however
    // many of its columns hold the text.
    const QString velho = ColocarAspas(antigo);
    const QString valor = ColocarAspas(novo);
    int executados = 0;
    // Each turn handles one run of neighbouring copies in the same table. For "bairro", fornec,
    // amigos and clipot are runs of one and cliente is a run of three, so six copies take four
    // updates when all the tables exist.
    for (auto i = cascata.copias.begin(); i != cascata.copias.end();) {
        // Finds the first copy of another table, or the end. The copy at i always matches itself,
        // so fim lies beyond i and the loop moves on.
        auto fim = std::find_if(i, cascata.copias.end(), [&](const CopiaTexto& c) {
            return c.tabela.compare(i->tabela, Qt::CaseInsensitive) != 0;
        });
        if (existentes.contains(i->tabela.toLower())) {
            QStringList atribuicoes, condicoes;
            for (auto c = i; c != fim; ++c) {
                // Each column is tested by itself, since the where clause also picks rows in which
                // only one of them holds the old text. Renaming A to B gives
                // "Cidade=if(Cidade='A','B',Cidade)", so a row with A in Cidade and C in Cidadecob
                // keeps its C. No expression reads another column, so the order of the assignments
                // does not matter.
                atribuicoes << c->coluna + "=if(" + c->coluna + "=" + velho + "," + valor + "," + c->coluna +
                                   ")";
                condicoes << c->coluna + "=" + velho;
            }
            // Only the notice of the run's first copy is looked at; one placed on a later copy of
            // the same table would not appear.
            if (!i->aviso.isEmpty())
                MostrarAlerta(i->aviso, 0);
            // Values go through the quoting helper: a quote or backslash in a description stays text.
            conexao.execute("update " + i->tabela + " set " + atribuicoes.join(',') + " where " +
                            condicoes.join(" or "));
            ++executados;
        }
        // Also reached when the table does not exist, which skips all its copies at once.
        i = fim;
    }
    MostrarAlerta({}, 0);
    return executados;
}

// Null means only that this list has no entry for the table. formapag, unidade, ccustos and others
// are checked by MotivoRecusaPorUso instead, so a caller needs both answers to cover all tables.
const VerificacaoExclusao* VerificacaoDe(const QString& tabela)
{
    for (const VerificacaoExclusao& v : Verificacoes())
        if (v.tabela == tabela.toLower())
            return &v;
    return nullptr;
}

// Returns the message of the first reference that holds the value, or an empty string when none
// does. The value is compared as text with the referring column, not as an id.
QString MotivoRecusaExclusao(Connection& conexao, const VerificacaoExclusao& verificacao,
                             const QString& valor)
{
    // Decided before the value or the database is looked at; "indica" is refused this way.
    if (verificacao.sempreRecusa)
        return ComApelido(verificacao.mensagemSempre);
    for (const ReferenciaTabela& r : verificacao.referencias) {
        // An empty value would match any row whose column is blank and refuse the deletion for no
        // real use. References without the flag are still searched for the empty text.
        if (r.pulaVazio && valor.isEmpty())
            continue;
        ResultSet achado;
        try {
            // Only the existence of a row matters, so the server may stop at the first match.
            achado = conexao.query("select 1 from " + r.tabela + " where " + r.coluna + "=" +
                                   ColocarAspas(valor) + " limit 1");
        } catch (const SqlError& erro) {
            if (SemCopias(erro))
                continue;
            return UsoNaoConferido(erro);
        }
        if (!achado.rows.empty())
            return ComApelido(r.mensagem);
    }
    // Reached only when each reference was skipped, had no table or column here, or gave no row.
    return {};
}

namespace {

// A lookup the server could not answer for another reason than a missing table or column.
struct UsoIndeterminado
{
    // Carried along so that MotivoRecusaPorUso can put the server's text into the refusal.
    SqlError erro;
};

// The first row of `sql`, or none; a table or column this installation lacks holds no use, any
// other failure throws UsoIndeterminado.
std::optional<std::vector<QString>> PrimeiraLinha(Connection& conexao, const QString& sql)
{
    try {
        const ResultSet r = conexao.query(sql);
        if (r.rows.empty())
            return std::nullopt;
        std::vector<QString> linha;
        // Values keep the order of the select, and callers pick them by position. A NULL becomes
        // an empty string, so a found row with empty values still differs from no row at all.
        for (const auto& v : r.rows.front())
            linha.push_back(v.value_or(QString()));
        return linha;
    } catch (const SqlError& erro) {
        if (SemCopias(erro))
            return std::nullopt;
        throw UsoIndeterminado{erro};
    }
}

// The receivables-and-payables kind that names a use ("2" "Contas a Receber"); empty for a kind
// that is none of the six.
QString NomeTipoRecPag(const QString& tipo)
{
    // Kinds count from 1 and the array from 0, so "2" reads nomes[1].
    static const char* const nomes[] = {"Contas a Pagar",   "Contas a Receber",  "Contas Pagas",
                                        "Contas Recebidas", "Comissões a Pagar", "Comissões Pagas"};
    const int n = tipo.trimmed().toInt();
    // Text that is not a number converts to 0 and falls outside the range, as does "7"; both give
    // an empty name. The array must keep six entries for this bound to hold.
    return n >= 1 && n <= 6 ? QString::fromUtf8(nomes[n - 1]) : QString();
}

// Plain character pointers to literals let the table below be constexpr.
struct UsoUnidade
{
    const char* tabela;
    // Completes the sentence "Unidade usada ... em [company  number]". It holds accented letters
    // and is therefore read as UTF-8, while the table name is plain ASCII.
    const char* texto;
};

// Where a unit is used, in the order looked at; the found row's company and number follow.
constexpr UsoUnidade UsosUnidade[] = {
    {"vendadet", "em produtos vendidos"},
    {"dethst", "em histórico ce produtos vendidos"},
    {"produtos", "em produtos no produção"},
    {"prodthst", "em histórico de produtos no produção"},
    {"matprima", "em matéria prima de produtos no produção"},
    {"matphst", "em histórico de matéria prima de produtos no produção"},
    {"osdet", "em Ordem de serviço"},
    {"osdethst", "em histórico de Ordem de serviço"},
    {"movdet", "em venda de combustível"},
    {"FarmaciaPopular", "em farmácia popular"},
};

// Looks at related units first, then at stock, the stock items' extra units and finally the tables
// in UsosUnidade. The first hit returns, so later tables are not queried and the user sees one use
// at a time.
QString MotivoUnidade(Connection& conexao, const QString& unidade)
{
    const QString valor = ColocarAspas(unidade);
    // A unit that names itself as its related unit is not a use. When KG is deleted, the row KG
    // with unidade KG is passed over, but a row CX with unidade KG stops the deletion.
    if (const auto r = PrimeiraLinha(conexao, "select descricao from unidade where unidade=" + valor +
                                                  " and descricao<>" + valor + " limit 1"))
        return "Impossível excluir. Unidade usada como unidade relacionada nesta tabela em [" + r->at(0) +
               "] !!!";
    // The select gives the code first and the company second; the message shows them the other way
    // round.
    if (const auto r =
            PrimeiraLinha(conexao, "select codigo,empresa from estoque where unidade=" + valor + " limit 1"))
        return "Impossível excluir. Unidade usada na tabela de estoque em [" + r->at(1) + "  " + r->at(0) +
               "] !!!";
    // The left join keeps a related-unit row whose stock item no longer exists. The deletion is
    // still refused then, with nothing but blanks between the brackets.
    if (const auto r = PrimeiraLinha(conexao, "select e.codigo,e.empresa from estoqueunidade u left join "
                                              "estoque e on e.recno=u.id_estoque where u.unidade=" +
                                                  valor + " limit 1"))
        return "Impossível excluir. Unidade usada na tabela de Unidade relacionada no ítem do estoque [" +
               r->at(1) + " " + r->at(0) + "] !!!";
    // These tables share the columns numero, empresa and unidade, which lets one query serve them
    // all. A table added to the list must have all three: a missing column counts as no use.
    for (const UsoUnidade& u : UsosUnidade)
        if (const auto r =
                PrimeiraLinha(conexao, "select numero,empresa from " + QString::fromLatin1(u.tabela) +
                                           " where unidade=" + valor + " limit 1"))
            return "Impossível excluir. Unidade usada " + QString::fromUtf8(u.texto) + " em [" + r->at(1) +
                   "  " + r->at(0) + "] !!!";
    return {};
}

} // namespace

namespace {

// Chooses the check by table name and asks `campo` for the columns of the row to be deleted only
// in the branch that needs them. A table without a branch gives an empty answer. Failed lookups
// leave as UsoIndeterminado, so this must be called through MotivoRecusaPorUso.
QString MotivoPorUso(Connection& conexao, const QString& tabela,
                     const std::function<QString(const QString& coluna)>& campo)
{
    const QString t = tabela.toLower();
    if (t == "formapag") {
        const QString descricao = campo("descricao");
        if (descricao.isEmpty())
            return {};
        // A kind that is none of the six names no use: such rows do not hold the method.
        const auto r =
            PrimeiraLinha(conexao, "select tipo from recpag where formapagamento=" + ColocarAspas(descricao) +
                                       " and tipo in ('1','2','3','4','5','6') limit 1");
        // The query admits only kinds 1 to 6, so the name is never empty here: a row of kind 3
        // gives "Contas Pagas".
        return r ? NomeUsuario + ", impossível excluir. Registro usado em " + NomeTipoRecPag(r->at(0)) +
                       " !!!"
                 : QString();
    }
    if (t == "gradedesc1" || t == "gradedesc2") {
        // The column is built from the table name: gradedesc1 is searched in id_gradedesc1. The
        // link is by recno, not by description.
        const auto r = PrimeiraLinha(conexao, "select recno from grade where id_" + t + "=" +
                                                  ColocarAspas(campo("recno")) + " limit 1");
        return r ? NomeUsuario + ", impossível excluir. Registro usado em Grade !!!" : QString();
    }
    if (t == "ccustos" || t == "ccustop") {
        const QString descricao = campo("descricao");
        if (descricao.isEmpty())
            return {};
        const QString valor = ColocarAspas(descricao);
        // Selects the prisec column and, further down, separates the two sets of rules for recpag.
        const bool secundario = t == "ccustos";
        QString uso;
        // A hit is only noted at this point, because the two kinds of centre treat it differently
        // below.
        if (PrimeiraLinha(conexao, "select recno from prisec where " +
                                       QString(secundario ? "secundario" : "principal") + "=" + valor +
                                       " limit 1"))
            uso = "Centro de Resultado x Plano de Contas";
        if (secundario) {
            // For a secondary centre the prisec use has priority, and recpag is queried only when
            // there was none.
            if (uso.isEmpty())
                if (const auto r =
                        PrimeiraLinha(conexao, "select tipo from recpag where CustoSecundario=" + valor +
                                                   " and tipo<>'' and tipo is not null limit 1")) {
                    const QString tipo = r->at(0).trimmed();
                    // Kind 8 has a name of its own and 1 to 6 take theirs from NomeTipoRecPag.
                    // Another kind, such as 9, is shown as its bare number: leaving `uso` empty
                    // would let the row be deleted although it is in use.
                    uso = tipo == "8" ? QStringLiteral("Fundos perdido") : NomeTipoRecPag(tipo);
                    if (uso.isEmpty())
                        uso = tipo;
                }
            return uso.isEmpty() ? QString()
                                 : NomeUsuario + ", impossível excluir. Registro usado em " + uso + " !!!";
        }
        // For a principal centre recpag is always queried, and a hit replaces the prisec text. A
        // centre used in both places is therefore reported under its recpag kind.
        if (const auto r = PrimeiraLinha(conexao, "select tipo from recpag where CustoPrincipal=" + valor +
                                                      " and tipo in ('1','2','3','4','5','6') limit 1"))
            uso = NomeTipoRecPag(r->at(0));
        return uso.isEmpty() ? QString() : "Impossível Excluir. Registro Usado em " + uso + " !!!";
    }
    if (t == "petlaboratorio") {
        const auto r = PrimeiraLinha(conexao, "select recno from petdosevacina where id_laboratorio=" +
                                                  ColocarAspas(campo("id_laboratorio")) + " limit 1");
        return r ? NomeUsuario + ", impossível excluir. registro usado em vacinação !!!" : QString();
    }
    // The unit's own text is in descricao; the other tables hold that text in their column
    // unidade.
    if (t == "unidade")
        return MotivoUnidade(conexao, campo("descricao"));
    return {};
}

} // namespace

// Entry point for the checks that need queries of their own. It turns a lookup that could not be
// answered into a refusal with the server's text, so the caller only has to test for an empty
// string. Empty covers both a row without use and a table that has no check here.
QString MotivoRecusaPorUso(Connection& conexao, const QString& tabela,
                           const std::function<QString(const QString& coluna)>& campo)
{
    try {
        return MotivoPorUso(conexao, tabela, campo);
    } catch (const UsoIndeterminado& falha) {
        return UsoNaoConferido(falha.erro);
    }
}
