/*
 * Checks a table row before it is saved and fills in the values the row derives. The rules are
 * data: builder functions fill a map from table name to an ordered list of steps, written with
 * small shorthand functions, and RegrasGravacaoDe hands out one list. ConferirGravacao walks it,
 * running a step's own function or passing the step to PassoRecusa, and stops at the first refusal
 * that is not a mere notice. Steps read and write through LinhaGravacao, so a later step sees what
 * an earlier one wrote; the order within a list is part of the rule.
 */
#include "tables/regras_gravacao.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/db/table_numbers.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/sql_error.h"

#include <cmath>
#include <map>

// A column the row lacks reads as empty text, not as an error. A Vazio step on such a column
// therefore refuses the row, while a step marked seNaoVazio lets it through.
QString LinhaGravacao::texto(const QString& coluna) const
{
    const Field* f = linha.findField(coluna);
    return f ? f->asString() : QString();
}

// A column the row lacks is skipped silently, so one rule can serve rows loaded with different
// sets of columns. A step that must not act without its column has to test findField itself, as
// Numero does before reserving a number.
void LinhaGravacao::escrever(const QString& coluna, const QString& valor)
{
    if (Field* f = linha.findField(coluna))
        f->setValue(valor);
}

// Both the "must exist" and the "must not repeat" steps rest on this answer, with opposite
// effects. When the table or column is missing the result is false: a Duplicado step then accepts
// the row, whereas an Existe step refuses it.
bool LinhaGravacao::existe(const QString& tabela, const QString& colunas, const QStringList& valores,
                           const QString& excetoRecno) const
{
    // Columns and values pair up by position: "nome;empresa" with {"T1", "Matriz"} becomes
    // nome='T1' and empresa='Matriz'. A value missing from the list is compared as empty text.
    // Table and column names go into the statement as given, so callers pass fixed names here;
    // only the values are quoted.
    const QStringList nomes = colunas.split(';');
    const bool visiveis = tabela == "visiveis";
    // The visible companies' work table has no record number: a found row is enough.
    QString sql = "select 1 from " + (visiveis ? TabelaEmpresasVisiveis() : tabela) + " where ";
    for (int i = 0; i < nomes.size(); ++i)
        sql += (i ? " and " : "") + nomes.at(i) + "=" + ColocarAspas(valores.value(i));
    // Leaves the row being edited out of the search, or it would be found as its own duplicate. An
    // empty number means there is nothing to leave out, which is the case while inserting.
    if (!excetoRecno.isEmpty())
        sql += " and recno<>" + ColocarAspas(excetoRecno);
    sql += " limit 1";
    try {
        // The visible companies are this workstation's work table on the scratch connection.
        Connection& c = visiveis ? QvDbGlobal().Tmp : rede;
        const ResultSet r = c.query(sql);
        return !r.rows.empty();
    } catch (const SqlError& e) {
        // A table or column this installation lacks holds nothing to find. Any other failure is
        // no answer: read as "nothing found" it would let a duplicate through.
        if (e.isMissingTable() || e.isUnknownColumn())
            return false;
        throw;
    }
}

// Tells whether the product and company already have a kit other than the one this row belongs to.
// Say row 5 is stored under product 10. Saved again under 10, its sister rows of product 10 match
// the stored row `o` and are not counted. Moved to product 20, existing rows of 20 differ from
// `o`, so they count and the answer is true.
bool OutroKitDoProduto(Connection& rede, const QString& tabela, const QString& produto,
                       const QString& empresa, const QString& recno)
{
    QString sql = "select k.recno from " + tabela + " k";
    // The rows of the row's own kit, as it is stored, are no other kit; a row no longer stored
    // has none.
    if (!recno.isEmpty())
        sql += " left join " + tabela + " o on o.recno=" + ColocarAspas(recno);
    sql += " where k.codigoproduto=" + ColocarAspas(produto) + " and k.empresa=" + ColocarAspas(empresa);
    // The null-safe <=> matters here: with a plain = a NULL product or company would make the
    // whole condition NULL, and the row would drop out of the result instead of being judged. The
    // test on o.recno covers a left join that found no stored row.
    if (!recno.isEmpty())
        sql +=
            " and k.recno<>" + ColocarAspas(recno) +
            " and not (o.recno is not null and k.codigoproduto<=>o.codigoproduto and k.empresa<=>o.empresa)";
    return !rede.query(sql + " limit 1").rows.empty();
}

// Returns the first match only, with no ordering, so it suits keys expected to be unique. No row
// and a NULL value both give empty text and cannot be told apart. SQL errors are not caught here;
// the ratification rule depends on receiving the unknown-column one.
QString LinhaGravacao::buscar(const QString& tabela, const QString& coluna, const QString& chave,
                              const QString& valor) const
{
    const ResultSet r = rede.query("select " + coluna + " from " + tabela + " where " + chave + "=" +
                                   ColocarAspas(valor) + " limit 1");
    return r.rows.empty() || r.rows.front().empty() ? QString() : r.rows.front().front().value_or(QString());
}

namespace {

using T = PassoGravacao::Tipo;

// A step refused with the checked column named in the message's place.
RecusaGravacao RecusaDoPasso(const PassoGravacao& p)
{
    // Of a list such as "descricao;empresa" only the first name can take the focus, so it is the
    // default. An explicit `selecionar` replaces it, and "-" asks for no column, which reaches the
    // caller as an empty name.
    const QString primeira = p.coluna.section(';', 0, 0);
    return {.texto = p.texto,
            .coluna = p.selecionar == "-" ? QString() : (p.selecionar.isEmpty() ? primeira : p.selecionar),
            .erro = p.erro,
            .aviso = p.aviso};
}

// The values of the columns "a;b" of the row.
QStringList ValoresDe(const LinhaGravacao& l, const QString& colunas)
{
    // Keeps the order of the column list, because LinhaGravacao::existe pairs these values with
    // the target's columns by position.
    QStringList valores;
    for (const QString& c : colunas.split(';'))
        valores << l.texto(c);
    return valores;
}

// Whether the step refuses the row (derived values are written on the way).
bool PassoRecusa(const PassoGravacao& p, LinhaGravacao& l)
{
    // True means refuse. The steps that write (Numero, Derivar) act on the row and then return
    // false, so they never stop a save by themselves. The blank test and the single-value tests
    // look only at the first column of a list; Existe and Duplicado use them all.
    const QString primeira = p.coluna.section(';', 0, 0);
    const QString valor = l.texto(primeira);
    // Makes a column optional: a blank passes at once and only a filled value is checked. It comes
    // before the switch, so it holds for whatever kind of step carries the flag.
    if (p.seNaoVazio && valor.isEmpty())
        return false;
    // The target's columns carry the same names as the row's unless the step says otherwise. For
    // example `sede` of the row is looked up as `descricao` of the company table.
    const QString alvoColunas = p.colunasAlvo.isEmpty() ? p.coluna : p.colunasAlvo;
    switch (p.tipo) {
    case T::Vazio:
        // Compares the raw text, so a value made of blanks alone counts as filled here;
        // VazioAparado is the stricter form that strips the blanks first.
        return valor.isEmpty();
    case T::VazioAparado:
        return TirarEspacos(valor).isEmpty();
    case T::Apostrofo:
        return valor.contains('\'');
    case T::Dentro:
        // A case-sensitive search of the value inside the list text. With " SN" the values "S",
        // "N" and a single blank pass, while "s" and "X" are refused. The empty text needs its own
        // test because contains() is true for it; a step that wants to allow it sets seNaoVazio,
        // which returned earlier.
        return valor.isEmpty() || !p.alvo.contains(valor);
    case T::Existe:
        return !l.existe(p.alvo, alvoColunas, ValoresDe(l, p.coluna));
    case T::Duplicado: {
        // While inserting the row has no number of its own: any row found is a duplicate.
        const QString recno = l.incluindo ? QString() : l.texto("recno");
        return l.existe(p.alvo, alvoColunas, ValoresDe(l, p.coluna), l.incluindo ? QString() : recno);
    }
    case T::Numero:
        // Two modes share this line. With soIncluindo the step acts on every new row and leaves an
        // edited one alone. Without it, the step acts on new and edited rows alike, but only when
        // the column is still blank, so an existing number is never replaced.
        if (p.soIncluindo ? !l.incluindo : !TirarEspacos(valor).isEmpty())
            return false;
        // Must come before the reservation, or a number would be held for a row that has no column
        // to carry it.
        if (!l.linha.findField(p.coluna))
            return false;
        {
            // Drawn from the counter and held for this workstation until the row carries it:
            // two workstations saving at once never share a number.
            const QString tabela = p.alvo;
            // A positive typed number is the one asked for; otherwise it is the one after the
            // highest known, so 41 leads to 42. A typed number can get this far only in the
            // soIncluindo mode, since the other mode has already returned for a filled column.
            const QString desejado = TextoParaInteiro(valor) > 0
                                         ? valor
                                         : QString::number(UltimoNumeroTabela(tabela, "rede", p.coluna) + 1);
            // The row takes the number the reservation returns, not the one asked for, as the two
            // may differ.
            l.escrever(p.coluna, QString::number(ReservarNumeroLivre(l.rede, tabela, p.coluna, desejado)));
        }
        return false;
    case T::Derivar:
        // The new value replaces the old in the row at once, and later steps of the same list read
        // it. A list that checks before deriving compares the text as typed; one that derives
        // first compares the text as it will be stored.
        if (l.linha.findField(p.coluna))
            l.escrever(p.coluna, p.derivar(valor));
        return false;
    case T::Proprio:
        // Steps of this kind are run by ConferirGravacao through their own function and do not
        // come here; the case keeps the switch complete.
        return false;
    }
    return false;
}

// Shorthands of the rule tables.
PassoGravacao Vazio(const QString& c, const QString& t, bool erro = false, const QString& sel = {})
{
    // The shorthands use designated initializers, so the names must stay in the order in which
    // PassoGravacao declares its members; fields left out keep their defaults. The text is passed
    // with its own leading comma or blank, as the tables below write it.
    return {.tipo = T::Vazio, .coluna = c, .texto = t, .erro = erro, .selecionar = sel};
}
PassoGravacao VazioAparado(const QString& c, const QString& t, bool erro = false, const QString& sel = {})
{
    return {.tipo = T::VazioAparado, .coluna = c, .texto = t, .erro = erro, .selecionar = sel};
}
PassoGravacao Apostrofo(const QString& c, const QString& t, const QString& sel = {}, bool erro = false)
{
    return {.tipo = T::Apostrofo, .coluna = c, .texto = t, .erro = erro, .selecionar = sel};
}
// Offers no `erro` argument, only `aviso`. A list step that needs the error flag, or another focus
// column, is written out as a braced PassoGravacao or patched after the call, as some tables below
// do.
PassoGravacao Dentro(const QString& c, const QString& lista, const QString& t, bool seNaoVazio,
                     bool aviso = false)
{
    return {
        .tipo = T::Dentro, .coluna = c, .texto = t, .alvo = lista, .seNaoVazio = seNaoVazio, .aviso = aviso};
}
// `c` names the column of the row being saved and `colunas` those of the looked-up table. With
// seNaoVazio false a blank is searched for like any other value, which is why a Vazio step usually
// stands before it.
PassoGravacao Existe(const QString& c, const QString& tabela, const QString& colunas, const QString& t,
                     bool seNaoVazio, bool erro = false)
{
    return {.tipo = T::Existe,
            .coluna = c,
            .texto = t,
            .alvo = tabela,
            .colunasAlvo = colunas,
            .seNaoVazio = seNaoVazio,
            .erro = erro};
}
// Searches the table for the same column names the row uses, so `c` may be a list such as
// "descricao;empresa" to make the combination unique instead of the single value.
PassoGravacao Duplicado(const QString& c, const QString& tabela, const QString& t, bool erro = false,
                        const QString& sel = {})
{
    return {.tipo = T::Duplicado, .coluna = c, .texto = t, .alvo = tabela, .erro = erro, .selecionar = sel};
}
PassoGravacao Numero(const QString& tabela, const QString& c, bool soIncluindo)
{
    return {.tipo = T::Numero, .coluna = c, .alvo = tabela, .soIncluindo = soIncluindo};
}
PassoGravacao Derivar(const QString& c, std::function<QString(const QString&)> f)
{
    return {.tipo = T::Derivar, .coluna = c, .derivar = std::move(f)};
}
// A step with its own code for checks that span several columns or write values. Returning nullopt
// accepts the row; a returned refusal ends the walk unless it is marked as a notice. The functions
// are stored in a table that lives as long as the program, so they must capture by value, never by
// reference.
PassoGravacao Proprio(std::function<std::optional<RecusaGravacao>(LinhaGravacao&)> f)
{
    return {.tipo = T::Proprio, .coluna = {}, .proprio = std::move(f)};
}

const QString SimNao = ", deve ser preenchido com (S=Sim ou N=Não) !!! ";
const QString EmpresaInvisivel =
    ", empresa não encontrada na relação de empresas visiveis por você, verifique !!!";

// The registry, customer-relationship, service and clinic tables.
void RegrasCadastros(std::map<QString, std::vector<PassoGravacao>>& r)
{
    // The marker RecusaDoPasso turns into an empty column name: the message is shown without
    // naming a column to focus.
    const QString semColuna = "-";
    r["modulos"] = {
        VazioAparado("modulo", ", Modulo não pode ficar em branco !!!", true),
        VazioAparado("tech", ", Tipo não pode ficar em branco !!!", true),
        VazioAparado("sigla", ", Abreviatura não pode ficar em branco !!!", true),
    };
    r["tiposoftware"] = {VazioAparado("descricao", ", descrição não pode ficar em branco !!!", true)};
    r["pesquisaper"] = {
        VazioAparado("nomepesquisa", " nome da pesquisa não pode ficar em branco !!!", true),
        Duplicado("nomepesquisa", "pesquisaper", " já existe um nome de pesquisa com essa descrição !!!"),
        VazioAparado("tipo", " tipo da pesquisa não pode ficar em branco !!!", true),
        [&] {
            // Built first and then changed because Dentro cannot set the focus column. The lambda
            // is called on the spot, so its reference capture ends with this expression. The match
            // is by substring: "sim ou não" and "nota" both lie inside the list text.
            PassoGravacao p = Dentro("tipo", "sim ou não , nota",
                                     " tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!", false);
            p.selecionar = semColuna;
            return p;
        }(),
    };
    // The subject is checked for blank, then for the apostrophe, then for a duplicate, so only a
    // filled text without one reaches the database search. `exibirsite` is optional: empty or a
    // blank passes, as do S and N.
    r["assunto"] = {
        VazioAparado("assunto", " nome do assunto não pode ficar em branco !!!", true),
        Apostrofo("assunto", " não é permitido Apóstrofo !!!"),
        Duplicado("assunto", "assunto", " já existe um assunto com esta descrição !!!", false, semColuna),
        Dentro("exibirsite", " SN", ", deve ser Preenchido com (S=Sim ou N=Não) !!", true),
    };
    // Both tables share one rule list and differ in the wording of one message. The loop variable
    // is a QString by value because the list holds plain character literals; it is also the table
    // searched for duplicates.
    for (const QString tabela : {"pontooco", "espdente"})
        r[tabela] = {
            VazioAparado("descricao", " descrição não pode ficar em branco !!!", true),
            Apostrofo("descricao", tabela == "pontooco" ? " não é permitido Apóstrofo !!!"
                                                        : " não é permitido apóstrofo !!!"),
            Duplicado("descricao", tabela, " já existe esta descrição !!!", false, semColuna),
        };
    r["atividad"] = {
        // The forbidden character tells the user itself.
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // The refusal carries no text, since the check has already spoken to the user; a
            // second message would repeat it. The column is still named, so the caller can return
            // to it.
            if (!CaracterProibido(l.texto("atividade"), "'"))
                return std::nullopt;
            return RecusaGravacao{.texto = {}, .coluna = "atividade"};
        }),
        Vazio("atividade", " não pode ficar em branco, Verifique !!!", false, semColuna),
    };
    r["jusstatus"] = {Vazio("descricao", " descrição não pode ficar em branco !!!")};
    r["justipo"] = {Vazio("descricao", ", descrição não pode ficar em branco !!!", false, semColuna)};
    // The number step stands last on purpose: a row refused for an apostrophe or a blank
    // description reserves nothing. An edited row that already has its number keeps it.
    r["funcao"] = {
        Apostrofo("descricao", " não é permitido Apóstrofo !!!", semColuna),
        Vazio("descricao", ", descrição não pode ficar em branco !!!"),
        Numero("funcao", "id_funcao", false),
    };
    r["setor"] = {
        Apostrofo("descricao", ", não é permitido Apóstrofo no setor !!!", semColuna),
        Vazio("descricao", ", não pode ficar em branco, Verifique !!!", false, semColuna),
        Duplicado("descricao", "setor", ", Já existe um descrição com esse texto verifique !!!", true),
    };
    // The name is put into capital initials only after both checks have passed, so a refused row
    // keeps the text exactly as the user typed it.
    r["indica"] = {
        Apostrofo("indicacao", ", não é permitido apóstrofo no Nome !!!", {}, true),
        VazioAparado("indicacao", ", não pode ficar em branco, Verifique !!!", true, semColuna),
        Derivar("indicacao", PrimeiraMaiuscula),
    };
    r["ciente"] = {
        Apostrofo("descricao", ", não é permitido Apóstrofo na Descrição !!!", semColuna),
        Vazio("descricao", " mídia de indicação não pode ficar em branco, Verifique !!!", false, semColuna),
    };
    r["tipocli"] = {
        Apostrofo("tipo", ", não é permitido Apóstrofo no Nome !!!", semColuna),
        Vazio("tipo", ", não pode ficar em branco, Verifique !!!", false, semColuna),
        Duplicado("tipo", "tipocli",
                  ", já existe esse tipo de cliente cadastrado, impossível duplicar, Verifique !!!", false,
                  semColuna),
    };
    r["motivocancela"] = {
        Vazio("descricao", ", não pode ficar em branco, Verifique !!!", false, semColuna),
        Duplicado("descricao", "motivocancela",
                  ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!", false,
                  semColuna),
        Derivar("descricao", PrimeiraMaiuscula),
    };
    // The name is checked by ordinary steps; the code needs its own function because whether it
    // may be blank depends on a setting and because it is rewritten before it is compared.
    r["cidade"] = {
        Vazio("cidade", ", o nome da cidade não pode ficar em branco."),
        Duplicado("cidade", "cidade", ", já existe uma cidade com esse nome, verifique !!!"),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString codigo = l.texto("cidadecodigo");
            if (codigo.isEmpty()) {
                // With the setting off a city without a code is accepted and the duplicate search
                // is skipped. Otherwise two cities without a code would collide with each other.
                if (ConfigAtiva("cidadeobridacodigo"))
                    return RecusaGravacao{", o código da cidade não pode ficar em branco, você pode definir "
                                          "na configuração se este campo deve ser obrigatório verifique !",
                                          "cidadecodigo"};
                return std::nullopt;
            }
            // Leading zeros go; a code that is not a number becomes 0.
            l.escrever("cidadecodigo", QString::number(TextoParaInteiro(codigo)));
            // Reads the column again instead of using `codigo`, so the search runs on the
            // normalised value: a typed 007 has become 7 and is found equal to a stored 7.
            if (l.existe("cidade", "cidadecodigo", {l.texto("cidadecodigo")},
                         l.incluindo ? QString() : l.texto("recno")))
                return RecusaGravacao{", já existe uma cidade com esse código, verifique !!!",
                                      "cidadecodigo"};
            return std::nullopt;
        }),
    };
    // The customer is tested for blank before being looked up by trade name, so an empty field
    // gets the message about the missing text and not the one about an unregistered customer.
    r["correio"] = {
        Vazio("fantasia", ", cliente não pode ficar em Branco !!!", true),
        Existe("fantasia", "cliente", "fantasia", ", cliente não cadastrado !!!", false, true),
        Vazio("objeto", ", Objeto não pode ficar em Branco !!!", true),
        Vazio("meio", ", Meio de Transporte não pode ficar em Branco !!!", true),
        Vazio("documento", ", Documento não pode ficar em Branco !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // Only one direction is checked: a confirmation time needs a person, but a person
            // without a time is accepted.
            if (!l.texto("datahoraconfirmacao").isEmpty() && l.texto("quemconfirmou").isEmpty())
                return RecusaGravacao{", data da confirmação preenchida sem Quem Confirmou !!!",
                                      "datahoraconfirmacao", true};
            return std::nullopt;
        }),
    };
    r["obscoz"] = {
        Vazio("codigo", ", o código não pode ficar em branco."),
        Duplicado("codigo", "obscoz", ", já existe uma observação com esse código, verifique !!!"),
        Vazio("descricao", ", a descrição não pode ficar em branco."),
    };
    r["pais"] = {Numero("pais", "id_pais", false)};
    // Two different tables are involved: the name must exist in `convenio` and must not yet be
    // present in `convenious`, the table being saved.
    r["convenious"] = {
        Apostrofo("planosaude", " não é permitido Apóstrofo !!!"),
        Vazio("planosaude", " plano de sáude não pode ficar em branco !!!", false, semColuna),
        Existe("planosaude", "convenio", "planosaude", ", nome de convênio não existe !!!", false),
        Duplicado("planosaude", "convenious", " já existe um plano de saúde com esse nome !!!", false,
                  semColuna),
    };
    r["petpatologia"] = {
        VazioAparado("codigo", " código não pode ficar em branco !!!", true),
        VazioAparado("descricao", " descrição não pode ficar em branco !!!", true),
        Apostrofo("descricao", " não é permitido Apóstrofo !!!"),
        Duplicado("codigo", "petpatologia", " já existe este codigo !!!", false, semColuna),
    };
    r["petsituacao"] = {Vazio("descricao", ", descrição da situação não pode ficar em branco !!!")};
    // The number is drawn before the duplicate search. If that search refuses the row, the number
    // stays written in it, so the next attempt finds the column filled and does not draw again.
    r["petlaboratorio"] = {
        Vazio("descricao", ", nome do laboratório não pode ficar em branco !!!"),
        Numero("petlaboratorio", "id_laboratorio", false),
        Duplicado("descricao", "petlaboratorio",
                  ", já existe essa nome cadastrado, impossível duplicar, Verifique !!!"),
        Derivar("descricao", PrimeiraMaiuscula),
    };
    r["pethabitacao"] = {
        Vazio("descricao", ", descrição da habitação não pode ficar em branco !!!"),
        Numero("pethabitacao", "id_habitacao", false),
    };
}

// The fixed queries of the screen (kits, apportionments, result centres, the clinic's and the
// union's own tables), keyed by their table.
void RegrasConsultasFixas(std::map<QString, std::vector<PassoGravacao>>& r)
{
    // The number is given only while inserting; an edited row keeps what it has, even if the
    // column is blank.
    r["descconvenio"] = {Numero("descconvenio", "id_convenio", true),
                         Vazio("descricao", ", descrição não pode ficar em branco !!!")};
    r["petmedicamento"] = {
        Vazio("nomecomercial", ", nome comercial do medicamento não pode ficar em branco !!!"),
        Vazio("uso", ", uso do medicamento não pode ficar em branco !!!"),
        Numero("petmedicamento", "id_medicamento", true),
    };
    // The type is put into capital initials before it is compared, so a typed "adulto" becomes
    // "Adulto" and passes the exact comparison in the next step. Swapping the two would refuse it.
    r["petvacina"] = {
        Vazio("tipo", ", defina o tipo da vacina !!!"),
        Derivar("tipo", [](const QString& t) { return PrimeiraMaiuscula(t); }),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString tipo = l.texto("tipo");
            if (tipo != "Adulto" && tipo != "Filhote")
                return RecusaGravacao{", o tipo da vacina só pode ser (Filhote ou Adulto) !!!", "tipo"};
            return std::nullopt;
        }),
        Vazio("id_estoque", ", defina o código da vacina !!!", false, "codigo"),
        Vazio("dose", ", defina a quantidade de doses o mínimo deve ser 1 !!!"),
    };
    r["sindicatocomunicacao"] = {Vazio("data", ", data não pode ficar em branco !!!"),
                                 Vazio("numero", ", número não pode ficar em branco !!!"),
                                 Vazio("assunto", ", assunto não pode ficar em branco !!!")};
    // Two registries are used: `companhia` is matched with a customer's trade name, `sede` with
    // the description of one of the companies. Each has a blank test ahead of its lookup.
    r["trabalhador"] = {
        Vazio("nome", ", nome não pode ficar em branco !!!"),
        Vazio("companhia", ", empresa não pode ficar em branco !!!"),
        Existe("companhia", "cliente", "fantasia", ", empresa não cadastrada !!!", false),
        Vazio("sede", ", sede não pode ficar em branco !!!"),
        Existe("sede", "empresa", "descricao", ", empresa não cadastrada !!!", false),
    };
    r["sindicatolicitacao"] = {
        Vazio("empresa", ", empresa não pode ficar em branco !!!"),
        Existe("empresa", "cliente", "fantasia", ", empresa não cadastrada !!!", false)};
    r["sindicatoprocesso"] = {Vazio("sede", ", sede não pode ficar em branco !!!"),
                              Existe("sede", "empresa", "descricao", ", sede não cadastrada !!!", false)};
    r["sindicatodespesa"] = {Vazio("data", ", data não pode ficar em branco !!!"),
                             Vazio("sede", ", sede não pode ficar em branco !!!"),
                             Existe("sede", "empresa", "descricao", ", sede não cadastrada !!!", false)};
    r["treinamento"] = {Vazio("titulo", ", título não pode ficar em branco, verifique !!!", true),
                        Vazio("modulo", ", módulo não pode ficar em branco, verifique !!!", true),
                        Vazio("versao", ", versão não pode ficar em branco, verifique !!!", true)};
    r["departamento"] = {
        Vazio("descricao", ", nome do departamento não pode ficar em branco, verifique !!!", true),
        Duplicado("descricao", "departamento", ", já existe um descrição com esse texto verifique !!!", true),
    };
    // The second step both validates the activity and copies two of its columns into the row, so
    // it needs the name already known to be filled. The core's name is tested for its kind before
    // the user registry is queried, and `ativo` is put into upper case once nothing else can
    // refuse the row.
    r["nucleoperfil"] = {
        Vazio("nomeatividade", ", atividade não pode ficar em branco, verifique !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const ResultSet a = l.rede.query(
                "select ativo,tipoatividade,periodicidade,descricaoatividade from icatividade where "
                "nomeatividade=" +
                ColocarAspas(l.texto("nomeatividade")) + " limit 1");
            // Gives the refusals of this step the same column and error flag, so they differ only
            // in their text.
            const auto recusa = [](const QString& texto) {
                return RecusaGravacao{texto, "nomeatividade", true};
            };
            if (a.rows.empty())
                return recusa(", Atividade não existe, verifique !!!");
            // The indexes follow the select list above: 0 ativo, 1 tipoatividade, 2 periodicidade,
            // 3 descricaoatividade. Reordering the query means changing them too. A NULL reads as
            // empty text, so an activity with no `ativo` value is treated as not active.
            const auto& linha = a.rows.front();
            if (linha[0].value_or(QString()).toUpper() != "S")
                return recusa(", essa atividade não está ativa, verifique !!!");
            if (!linha[1].value_or(QString()).contains(QStringLiteral("Automática")))
                return recusa(", essa atividade não está programada mude para manual, verifique !!!");
            // Written only after the activity has passed its three tests. Both values replace
            // whatever the row held, so they follow the activity registry each time the row is
            // saved.
            l.escrever("periodicidade", linha[2].value_or(QString()));
            l.escrever("descricaoatividade", linha[3].value_or(QString()));
            return std::nullopt;
        }),
        Vazio("nomenucleo", ", nome do Núcleo responsável não pode ficar em branco, verifique !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // Lower-cased before the search, so "NUCLEO SUL" and "Nucleo Sul" both qualify; the
            // word may stand anywhere in the name.
            if (!l.texto("nomenucleo").toLower().contains(QStringLiteral("nucleo")))
                return RecusaGravacao{", só é permitido usuários do tipo Nucleo, verifique !!!", "nomenucleo",
                                      true};
            return std::nullopt;
        }),
        Existe("nomenucleo", "vendedor", "apelido", ", usuário não existe verifique !!!", false, true),
        Derivar("ativo", [](const QString& t) { return t.toUpper(); }),
    };
    // The last three references are optional: a blank passes, a filled one must exist. `setor` and
    // `sede` are both looked up in the company table, `empresa` among the customers' trade names.
    r["sindicatodocumento"] = {
        Vazio("modelo", ", modelo não pode ficar em branco !!!"),
        Vazio("data", ", data não pode ficar em branco !!!"),
        Vazio("tipo", ", tipo não pode ficar em branco !!!"),
        Existe("setor", "empresa", "descricao", ", setor não encontrado !!!", true),
        Existe("empresa", "cliente", "fantasia", ", empresa não encontrada !!!", true),
        Existe("sede", "empresa", "descricao", ", sede não encontrada !!!", true),
    };
    // A ratification takes the worker's function from the registry, empty for a worker not found;
    // a registry that keeps the function per employment only leaves the typed one.
    r["sindicatohomologacao"] = {
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString trabalhador = l.texto("trabalhador");
            if (trabalhador.isEmpty())
                return std::nullopt;
            try {
                l.escrever("funcao", l.buscar("trabalhador", "funcao", "nome", trabalhador));
            } catch (const SqlError& e) {
                // When the lookup throws, the write around it never happens, which is how the
                // typed function survives. Any other SQL error goes on to the caller, so a lost
                // connection is not mistaken for a registry without the column.
                if (!e.isUnknownColumn())
                    throw;
            }
            return std::nullopt;
        }),
    };
    // A product kit: its code is no product's, its component is one, its quantity is not 0; the
    // whole quantity is the typed one rounded (a half to the even neighbour).
    r["kit"] = {
        // The company is checked only where the screen shows its column.
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            if (!l.empresaVisivel)
                return std::nullopt;
            if (l.texto("empresa").isEmpty())
                return RecusaGravacao{" empresa não pode ficar em branco, verifique !!!", "empresa"};
            // Looks in the list of companies visible to this workstation, which
            // LinhaGravacao::existe reads from the scratch connection under the name "visiveis".
            // No duplicate is being sought, so no record number is passed.
            if (!l.existe("visiveis", "descricao", {l.texto("empresa")}))
                return RecusaGravacao{" empresa não cadastrado, verifique !!!", "empresa"};
            return std::nullopt;
        }),
        Vazio("kitcodigo", ", código do Kit não pode ficar em branco."),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // The meaning of `codigoproduto` depends on this flag: a procedure's description in a
            // procedure set, a product's internal code otherwise. The collision tests on the kit
            // code belong to the second case only.
            if (l.kitProcedimentos) {
                // A set of procedures names each by its description; no product is involved.
                if (!l.existe("procede", "descricao", {l.texto("codigoproduto")}))
                    return RecusaGravacao{", não existe procedimento com essa descrição impossível aceitar.",
                                          "codigoproduto"};
            } else {
                // The code is compared within the kit's own company. Kit code 100 is refused if
                // that company has a product whose factory code or internal code is 100; a product
                // 100 of another company does not matter.
                const QStringList kit = {l.texto("kitcodigo"), l.texto("empresa")};
                if (l.existe("estoque", "codigofornecedor;empresa", kit))
                    return RecusaGravacao{
                        ", já existe um produto com esse código de fabrica impossível aceitar.", "kitcodigo"};
                if (l.existe("estoque", "codigo;empresa", kit))
                    return RecusaGravacao{
                        ", já existe um produto com esse código interno impossível aceitar.", "kitcodigo"};
                if (!l.existe("estoque", "codigo;empresa", {l.texto("codigoproduto"), l.texto("empresa")}))
                    return RecusaGravacao{", não existe produto com esse código interno impossível aceitar.",
                                          "codigoproduto"};
            }
            const double quantidade = TextoParaValor(l.texto("kitdoubleqtde"));
            // Tests the quantity as typed, before rounding, so a fraction such as 0,5 is not taken
            // for zero here.
            if (quantidade == 0)
                return RecusaGravacao{", quantidade não pode ser zero !!!", "kitdoubleqtde"};
            // The typed quantity keeps its fraction in its own column; this one receives the whole
            // number. In the default rounding mode 2,5 gives 2 and 3,5 gives 4. The cast keeps
            // QString::number from printing a floating-point form.
            l.escrever("kitqtde", QString::number(static_cast<qlonglong>(std::rint(quantidade))));
            return std::nullopt;
        }),
    };
    // Checks source and destination in pairs, each blank test ahead of its lookup.
    // `principalratiar` is searched in `ccustop`, while `secundario` and `secundarioratiar` are
    // both searched in `ccustos`; the three columns are not interchangeable.
    r["rateio"] = {
        Vazio("empresa", ", Empresa não pode Ficar em Branco, Verifique !!!"),
        Existe("empresa", "visiveis", "descricao", ", Empresa não Cadastrado, Verifique !!!", false),
        Vazio("secundario", ", Centro de Resultado não pode Ficar em Branco, Verifique !!!"),
        Existe("secundario", "ccustos", "descricao", ", Centro de Resultado não Cadastrado, Verifique !!!",
               false),
        Vazio("principalratiar", ", centro de resultado não pode ficar em branco, berifique !!!"),
        Existe("principalratiar", "ccustop", "descricao",
               ", centro de resultado não cadastrado, verifique !!!", false),
        Vazio("secundarioratiar", ", plano de contas não pode ficar em branco, verifique !!!"),
        Existe("secundarioratiar", "ccustos", "descricao", ", plano de contas não cadastrado, verifique !!!",
               false),
    };
    // The description is unique per company, not overall: the same name may exist once in each.
    // The company and `master` are optional, but `tipox` and `ativo` must be filled, a single
    // blank being accepted for `ativo`.
    r["ccustop"] = {
        Existe("empresa", "empresa", "descricao", ", empresa não cadastrada, verifique !!!", true),
        Vazio("descricao", ", não pode ficar em branco !!!"),
        Duplicado("descricao;empresa", "ccustop",
                  ", já existe um centro de resultado com essa descrição, verifique !!!"),
        Apostrofo("descricao", ", não é permitido apóstrofo no nome do centro de resultado !!!"),
        Dentro("tipox", "RDA", ", o tipo só pode ser (R=Receita D=Despesa ou A=Ambos)!!!", false),
        Existe("master", "master", "descricao", ", master não encontrado, verifique !!!", true),
        Dentro("ativo", " SN", ", ativo só pode ser (S=sim) ou (N=não) !!!", false),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            if (TirarEspacos(l.texto("id_centroresultado")).isEmpty())
                l.escrever("id_centroresultado",
                           QString::number(UltimoNumeroTabela("ccustop", "rede", "id_centroresultado") + 1));
            return std::nullopt;
        }),
    };
}

// Builds the whole map in one go. A table's list is set by assignment, so giving the same key a
// second list would replace the first instead of adding to it. Keys are in lower case because the
// lookup lowers the name it is given.
std::map<QString, std::vector<PassoGravacao>> MontarRegrasGravacao()
{
    std::map<QString, std::vector<PassoGravacao>> r;
    RegrasCadastros(r);
    RegrasConsultasFixas(r);
    r["natureza"] = {
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // The code is reduced first and then tested again, so one that has nothing left after
            // SomenteNumeros is refused as blank. The refusal always names `descricao`, whichever
            // of the two is missing.
            if (!TirarEspacos(l.texto("codigo")).isEmpty())
                l.escrever("codigo", SomenteNumeros(l.texto("codigo"), 4));
            if (TirarEspacos(l.texto("descricao")).isEmpty() || TirarEspacos(l.texto("codigo")).isEmpty())
                return RecusaGravacao{", o código ou descrição não podem ficar em branco!", "descricao",
                                      true};
            return std::nullopt;
        }),
        Derivar("codigo", MaiusculasSql),
        Duplicado("codigo", "natureza",
                  ", já existe essa natureza cadastrada, impossível duplicar, Verifique !!!"),
    };
    // The company is optional, but a filled one must be among those visible to the user; a company
    // that merely exists in the registry does not satisfy this step.
    r["tributo"] = {
        Existe("empresa", "visiveis", "descricao", EmpresaInvisivel, true, true),
        Vazio("codigo", ", código não pode ficar em branco, verifique !!!", true),
        Vazio("descricao", ", descrição não pode ficar em branco, verifique !!!", true),
    };
    // The flag is put into upper case first, so a typed "s" passes as "S". The list holds no blank
    // and the step does not skip empty values, so the flag is mandatory.
    r["tribpiscofins"] = {
        Derivar("isento", MaiusculasSql),
        {.tipo = T::Dentro,
         .coluna = "isento",
         .texto = ", isento so pode ser S ou N !!!",
         .alvo = "SN",
         .erro = true},
        Existe("empresa", "visiveis", "descricao", EmpresaInvisivel, true, true),
    };
    // The number is settled in the last step, after the blank, range and description checks, so a
    // row refused by one of them does not use up a table code.
    r["estoquepreco"] = {
        Vazio("empresa", ", empresa não pode ficar em branco !!!", true),
        Existe("empresa", "empresa", "descricao", " empresa não cadastrada, verifique !!!", false),
        VazioAparado("tabelacodigo", " código da tabela não pode ficar em branco !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            if (TextoParaInteiro(l.texto("tabelacodigo")) < 0)
                return RecusaGravacao{", código da tabela não pode ser < 0 !!!", "tabelacodigo", true};
            return std::nullopt;
        }),
        VazioAparado("descricao", " descrição não pode ficar em branco !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // A code of 0 is the way to ask for the next free one: with 8 as the highest, 9 is
            // requested and the number actually reserved is written. A positive code is kept as
            // typed, and a negative one was refused two steps earlier.
            if (TextoParaInteiro(l.texto("tabelacodigo")) == 0) {
                const QString desejado =
                    QString::number(UltimoNumeroTabela("estoquepreco", "rede", "tabelacodigo") + 1);
                l.escrever("tabelacodigo", QString::number(ReservarNumeroLivre(l.rede, "estoquepreco",
                                                                               "tabelacodigo", desejado)));
            }
            return std::nullopt;
        }),
    };
    r["dolar"] = {Vazio("data", ", a data não pode ficar em branco.")};
    // A fuel nozzle: named, priced, on a registered tank of its company, measured by one of the two
    // kinds and in one of the three states.
    r["bomba"] = {
        Vazio("nome", ", nome da bico não pode ficar em branco, verifique !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // A blank price is refused together with zero and negative ones, provided it converts
            // to 0 as an empty amount.
            if (TextoParaValor(l.texto("preco")) > 0)
                return std::nullopt;
            return RecusaGravacao{", preço de venda do combustível incorreto, verifique !!!", "preco", true};
        }),
        Vazio("tanque", ", nome da tanque não pode ficar em branco, verifique !!!", true),
        {.tipo = T::Dentro,
         .coluna = "tipo_medicao",
         .texto = ", tipo de medição só pode ser 0=analógico ou 1=digital, verifique !!!",
         .alvo = "01",
         .erro = true},
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // The tank is searched together with the company of the row, so a tank of the same
            // name in another company does not count. It is written as its own step because the
            // message quotes both values, which the Existe shorthand with its fixed text cannot
            // do.
            if (l.existe("tanque", "nome;empresa", {l.texto("tanque"), l.texto("empresa")}))
                return std::nullopt;
            RecusaGravacao r{"Tanque [ " + l.texto("tanque") + " ] Empresa [ " + l.texto("empresa") +
                                 " ] não cadastrado na tabela de tanques, verifique.",
                             "tanque", true};
            r.semApelido = true;
            return r;
        }),
        Duplicado("nome;empresa", "bomba", ", já existe um descrição com esse texto verifique !!!", true,
                  "nome"),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString status = l.texto("status");
            // The empty text needs a test of its own because contains() is true for it. The
            // comparison is case-sensitive: a lower-case "a" is refused.
            if (!status.isEmpty() && QStringLiteral("L,A,D").contains(status))
                return std::nullopt;
            RecusaGravacao r{"o Status só pode ser A=Ativo L=Livre D=Desativado, Verifique !!!", "status",
                             true};
            r.semApelido = true;
            return r;
        }),
    };
    // A restaurant table: its number is the typed one, three digits wide, or the counter "BLC".
    r["mesas"] = {
        Dentro("fumante", " SN", ", fumante só pode ser ( S=sim ou N=não ) verifique !!!", false),
        Dentro("precopromocao", " SN", ", usar preço promoção só pode ser ( S=sim ou N=não ) verifique !!!",
               false),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // A table with no sale open is free.
            if (l.texto("numerovenda").isEmpty() && l.texto("situacao") != "L")
                l.escrever("situacao", "L");
            // Needed even for the counter: a "BLC" row without a number other than 0 in
            // `mesanumero` is refused too.
            const qint64 numero = TextoParaInteiro(l.texto("mesanumero"));
            if (numero == 0)
                return RecusaGravacao{", Número de Mesa tem que ser númerico Verifique !!!", "mesanumero"};
            // The name decides the key. " blc " counts as the counter because it is trimmed and
            // put into upper case. Otherwise a name that is no number is replaced from
            // `mesanumero`: an empty name with number 12 becomes "012".
            const bool balcao = l.texto("mesa").trimmed().toUpper() == "BLC";
            if (TextoParaInteiro(l.texto("mesa")) == 0 && !balcao)
                l.escrever("mesa", ZerosEsquerda(numero, 3));
            // The form under which the table is stored and compared. A typed "7" becomes "007", so
            // it is recognised as the same table as a stored "007"; comparing the typed text would
            // miss it.
            const QString chave =
                balcao ? QString("BLC") : ZerosEsquerda(TextoParaInteiro(l.texto("mesa")), 3);
            // Unique per company, and an edited row does not count against itself.
            if (l.existe("mesas", "mesa;empresa", {chave, l.texto("empresa")},
                         l.incluindo ? QString() : l.texto("recno")))
                return RecusaGravacao{", Número [" + chave + "] de Mesa já existe, Verifique !!!", "mesa"};
            if (l.texto("empresa").isEmpty())
                return RecusaGravacao{", Empresa não pode Ficar em Branco, Verifique !!!", "empresa"};
            if (!l.existe("visiveis", "descricao", {l.texto("empresa")}))
                return RecusaGravacao{", Empresa [" + l.texto("empresa") + "] não Cadastrada, Verifique !!!",
                                      "empresa"};
            // The waiter is optional; a filled name must match a salesperson exactly as the
            // database compares it.
            const QString garcom = l.texto("garcompadrao");
            if (!garcom.isEmpty() && !l.existe("vendedor", "nome", {garcom}))
                return RecusaGravacao{", nome do Garçom [" + garcom +
                                          "] não Cadastrado na Tabela de Vendedor !!!",
                                      "garcompadrao"};
            const QString cobrar = l.texto("cobrarservicos");
            if (cobrar.isEmpty() || !QStringLiteral(" SN").contains(cobrar))
                return RecusaGravacao{", Prencha com (S) ou (N) o campo de cobrar 10% !!!", "cobrarservicos"};
            // Written only when everything has passed. An accepted "7" or " blc " is saved as
            // "007" or "BLC", while a refused row keeps what was typed unless the name was already
            // filled from the number above.
            l.escrever("mesa", chave);
            return std::nullopt;
        }),
    };
    r["formapag"] = {
        Existe("empresa", "empresa", "descricao", ", empresa não cadastrada, verifique !!!", true),
        Apostrofo("descricao", " não é permitido Apóstrofo !!!"),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // The typed text is searched inside the reserved list, in lower case, so "Repique" is
            // caught as well as "repique". The empty text would match anything and is left to the
            // blank test that follows.
            const QString d = l.texto("descricao").toLower();
            if (!d.isEmpty() && QStringLiteral("repique,contra vale").contains(d))
                return RecusaGravacao{
                    ", esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!",
                    "descricao"};
            return std::nullopt;
        }),
        Vazio("descricao", ", descrição não pode ficar em branco !!!"),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            if (!l.existe("formapag", "descricao;empresa", {l.texto("descricao"), l.texto("empresa")},
                          l.incluindo ? QString() : l.texto("recno")))
                return std::nullopt;
            // The repeated name is wiped from the row together with the refusal, so the user has
            // to type a new one. The Duplicado shorthand only refuses and leaves the text in
            // place, hence the separate function.
            l.escrever("descricao", {});
            return RecusaGravacao{", já existe uma forma de pagamento para a empresa definida verifique !!!",
                                  "descricao", true};
        }),
        Dentro("avistaouparcelado", " AP", " só pode ser (A=avista ou P=prazo) Verifique !!!", true),
        Existe("clienteconta", "conta", "clienteconta", ", Conta corrente não existe. Verifique !!!", true),
        Dentro("avista", " SN",
               ", deve ser Preenchido com (S=Sim ou N=Não) !!! para definir quais os preços que podem ser "
               "praticados com a forma de pagamento Correspondente !!!",
               true),
        Dentro("ativo", "S N", ", deve ser preenchido com (S=Sim ou N=Não) !!! ", true),
        Dentro("usarvenda", "S N", SimNao, true, true),
        Dentro("debitarlimitecreditocliente", "S N", SimNao, true, true),
        Dentro("usarboleto", "S N", SimNao, true),
    };
    // The price kinds a payment method may be used with.
    for (const QString coluna : {"promocao", "revenda", "promocaorevenda"})
        r["formapag"].push_back(
            Dentro(coluna, "S N",
                   ", deve ser preenchido com (S=Sim ou N=Não)!!! para definir quais os preços "
                   "que podem ser praticados com a forma de pagamento correspondente !!!",
                   true));
    // The two derivations run in order: the company name is trimmed, then given capital initials,
    // and only then looked up. A name made of blanks has become empty by that time and passes as
    // "no company".
    r["conta"] = {
        Derivar("empresa", [](const QString& v) { return v.trimmed(); }),
        Derivar("empresa", [](const QString& v) { return v.isEmpty() ? v : PrimeiraMaiuscula(v); }),
        Existe("empresa", "empresa", "descricao", ", empresa não cadastrada, verifique !!!", true),
        Apostrofo("clienteconta", ", não é permitido apóstrofo no nome da Conta !!!"),
        Dentro("ativa", "SN ", " ativa só pode ser preenchido com (S ou N) !!!", true),
        Dentro("ativavendas", "SN ", " ativa vendas só pode ser preenchido com (S ou N) !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString tipo = l.texto("tipo");
            // A blank is one of the accepted kinds, but an empty text is not; without the first
            // test contains() would let it through.
            if (tipo.isEmpty() || !QStringLiteral("ICS ").contains(tipo)) {
                RecusaGravacao r{", use Tipo (C = conta comum , I = investimentos S = sigilosa !!!", "tipo"};
                r.titulo = "Informátivo";
                return r;
            }
            return std::nullopt;
        }),
        Dentro("tipoinscricao", "FJ", ", use tipo de inscrição só pode ser (J=Juridica ou F=Física).", true),
        Existe("nomebanco", "banco", "descricao",
               ", Nome do Banco não Cadastrado, Verifique na Tabela de Bancos.", true),
        Numero("conta", "id_contacorrente", true),
    };
    r["banco"] = {
        Apostrofo("descricao", ", não é permitido apóstrofo no nome do banco !!!"),
        Vazio("descricao", ", nome do banco não pode ficar em branco, Verifique !!!", false, "-"),
    };
    // The error flag and the exact test on `usado` make both columns strict: a lower-case "s" and
    // a blank are refused, unlike the tables that search the value in a list with a blank.
    r["envelope"] = {
        Duplicado("numero", "envelope", ", este número já existe não é possível duplicar !!!", true),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString u = l.texto("usado");
            if (u != "S" && u != "N")
                return RecusaGravacao{", o campo usado só pode ser prenchido com [S ou N] !!!", "usado",
                                      true};
            return std::nullopt;
        }),
    };
    // The plan number comes last and only for a row without one, so nothing is reserved while a
    // check can still refuse. The duplicate search runs on the description as typed, before its
    // initials are changed.
    r["ccustos"] = {
        Apostrofo("descricao", ", não é permitido apóstrofo no nome do master !!!"),
        Dentro("tipox", "RDA", ", o tipo só pode ser R=Receita D=Despesa ou A=Ambos, Verifique !!!", false),
        Dentro("ativo", " SN", ", ativo só pode ser (S=sim) ou (N=não) , Verifique !!!", false),
        Existe("empresa", "visiveis", "descricao", ", empresa não cadastrada !!!", true),
        Duplicado("descricao;empresa", "ccustos",
                  ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!"),
        Derivar("descricao", PrimeiraMaiuscula),
        Numero("ccustos", "id_planoconta", false),
    };
    r["master"] = {
        Vazio("descricao", ", não pode ficar em branco, Verifique !!!", false, "-"),
        Apostrofo("descricao", ", não é permitido apóstrofo no nome do master !!!", "-"),
        Duplicado("descricao", "master",
                  ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!", false, "-"),
        Derivar("descricao", PrimeiraMaiuscula),
    };
    // The description is put into upper case ahead of the last step, which compares it with the
    // upper-case form of the related unit. Without that order a typed "cx" related to "CX" would
    // not be recognised as the same unit.
    r["unidade"] = {
        Vazio("descricao", ", não pode ficar em branco !!!"),
        Duplicado("descricao", "unidade",
                  ", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!"),
        Derivar("descricao", MaiusculasSql),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString relacionada = l.texto("unidade");
            const double relacao = TextoParaValor(l.texto("relacao"));
            if (relacionada.isEmpty()) {
                // Unit and quantity go together: without a related unit the quantity has to be 0
                // or blank. This returns early, so the checks on the range of the quantity apply
                // only when a unit is given.
                if (relacao != 0)
                    return RecusaGravacao{
                        ", a quantidade relacionada não pode ter valor sem uma unidade relacionada !!!",
                        "relacao"};
                return std::nullopt;
            }
            if (MaiusculasSql(relacionada) == l.texto("descricao"))
                return RecusaGravacao{", a unidade relacionada nao pode ser a mesma da unidade padrão !!!",
                                      "unidade"};
            if (!l.existe("unidade", "descricao", {relacionada}))
                return RecusaGravacao{", unidade relacionada não existe, Verifique !!!", "unidade"};
            l.escrever("unidade", MaiusculasSql(relacionada));
            // The quantity says how many related units make up one, so 12 is accepted while 1, 0
            // and -3 are refused. It is judged last, after the unit has been found and rewritten
            // in upper case.
            if (relacao == 1 || relacao <= 0)
                return RecusaGravacao{", a quantidade relacionada não pode ser 0 nem 1 nem negativo !!!",
                                      "relacao"};
            return std::nullopt;
        }),
    };
    r["grupo"] = {
        Apostrofo("descricao", " não é permitido apóstrofo no nome do grupo !!!", "-"),
        Vazio("descricao", " não é possível Gravar Registros em branco !!!", false, "-"),
        Duplicado("descricao", "grupo", " já existe um Grupo com esta descrição !!!", false, "-"),
    };
    r["subgrupo"] = {
        Apostrofo("descricao", " não é permitido Apóstrofo no nome do Sub-Grupo !!!", "-"),
        Vazio("descricao", " não é possível gravar registros em branco !!!", false, "-"),
        Duplicado("descricao", "subgrupo", " já existe um SubGrupo com esta descrição !!!", false, "-"),
    };
    // In these tables the description column has the table's own name, so `t` serves as column and
    // as table.
    for (const QString t : {"gradedesc1", "gradedesc2"})
        r[t] = {
            Vazio(t, ", descrição não pode ficar em branco, verifique !!!", true),
            Duplicado(t, t, ", já existe essa descricão cadastrada !!!", true, "-"),
        };
    for (const QString t : {"extra1", "extra2", "extra3"})
        r[t] = {
            Vazio("descricao", ", não pode ficar em branco, Verifique !!!", false, "-"),
            Apostrofo("descricao", ", não é permitido Apóstrofo na Descrição !!!", "-"),
            Duplicado("descricao", t, ", descrição já existe, verifique !!!"),
        };
    for (const QString t : {"titulo01", "titulo02"})
        r[t] = {Duplicado("descricao", t, ", Já existe um descrição com esse texto verifique !!!", true)};
    // Produces the rule list shared by the two kit tables, which differ in their table name, two
    // messages and the product types allowed. The functions inside copy their arguments, because
    // the list is kept long after this call has returned.
    const auto kit = [](const QString& tabela, const QString& semCodigo, const QStringList& tipos,
                        const QString& tipoErrado) {
        return std::vector<PassoGravacao>{
            Vazio("empresa", ", empresa não pode ficar em branco, verifique !!!", true),
            Existe("empresa", "visiveis", "descricao", EmpresaInvisivel, false, true),
            Vazio("codigoproduto", semCodigo),
            Proprio([tipos, tipoErrado](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
                // The product is read directly and not through LinhaGravacao::existe because its
                // type is needed as well as its presence. Code and company are matched together,
                // so the same code in another company is no answer.
                const QString sql =
                    "select tipoproduto from estoque where codigo=" + ColocarAspas(l.texto("codigoproduto")) +
                    " and empresa=" + ColocarAspas(l.texto("empresa")) + " limit 1";
                const ResultSet r = l.rede.query(sql);
                if (r.rows.empty())
                    return RecusaGravacao{
                        ", não existe Produto/Serviço no estoque com este código, Verifique !!!",
                        "codigoproduto"};
                // Compared as whole texts, accents and case included. A NULL type reads as empty
                // and is in neither list, so it is refused with the message about the type.
                if (!tipos.contains(r.rows.front().at(0).value_or(QString())))
                    return RecusaGravacao{tipoErrado, "codigoproduto"};
                return std::nullopt;
            }),
            // One kit per product and company, whatever was typed last: a new row, or an edit
            // that moves a kit to another product or company, never makes a second one.
            Proprio([tabela](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
                // A new row passes no record number, so any stored kit of the product and company
                // refuses it. An edited one passes its own, which lets its sister rows stand.
                if (!OutroKitDoProduto(l.rede, tabela, l.texto("codigoproduto"), l.texto("empresa"),
                                       l.incluindo ? QString() : l.texto("recno")))
                    return std::nullopt;
                return RecusaGravacao{", já existe um kit pra esse código de produto verifique !!!",
                                      "codigoproduto", true};
            }),
        };
    };
    r["kitprocesso"] =
        kit("kitprocesso", ",código não pode ficar em branco, Verifique !!!",
            {"Produto", "Serviço", "Matéria Prima"},
            ", o código escolhido só póde ser (Produto) ou (Serviço) ou (Matéria Prima) Verifique !!!");
    // Raw materials are not accepted here, unlike in `kitprocesso`; that and the messages are the
    // whole difference between the two lists.
    r["kitprima"] =
        kit("kitprima", ", código doproduto não pode ficar em branco, Verifique !!!", {"Produto", "Serviço"},
            ", o código escolhido só póde ser (Produto) ou (Serviço) Verifique !!!");
    r["prodcomplexidade"] = {
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            // Both quantities are read as whole numbers, so a blank and a typed 0 are refused
            // alike. Negative values are not 0 and pass.
            if (TextoParaInteiro(l.texto("qtprocesso")) == 0)
                return RecusaGravacao{", quantidade de processos não pode ficar em branco, verifique !!!",
                                      "qtprocesso", true};
            if (TextoParaInteiro(l.texto("qtproduzir")) == 0)
                return RecusaGravacao{", quantidade de produzir não pode ficar em branco, verifique !!!",
                                      "qtproduzir", true};
            return std::nullopt;
        }),
    };
    // A new row takes its number when it begins (held for this workstation): drawn again here it
    // would be found held and skipped, so only a row without one is numbered.
    for (const auto& [t, c] : std::vector<std::pair<QString, QString>>{
             {"maquina", "id_maquina"}, {"prodativ", "id_prodativ"}, {"operador", "id_operador"}})
        r[t] = {Numero(t, c, false)};
    // The rows of a transport document: linked to the document (or parent row) the screen was
    // opened for; a row saved from the table opener keeps its links. The ids a new referenced
    // note, transport unit or vehicle gets come from the counter: two documents saved at once
    // never share a referenced note and with it each other's units.
    const auto ligar = [](const QString& pai, const QString& coluna = {},
                          QString ContextoDocumento::*campo = nullptr) {
        // Copies the parent column, the link column and a member pointer, not the document: the
        // rules are built once, while the document is read from the row at each save. The parent
        // column's name changes with the level (`id_tabela`, `id_referencia`, `id_undtransporte`),
        // but the id always comes from IdDocumento.
        return Proprio([pai, coluna, campo](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const ContextoDocumento* d = l.documento;
            // No document, or one without an id, means the links already in the row stay as they
            // are; writing here would blank them.
            if (!d || d->IdDocumento.isEmpty())
                return std::nullopt;
            l.escrever("tipo", d->TipoDocumento);
            l.escrever(pai, d->IdDocumento);
            // The member pointer selects which text of the document goes into the extra column. It
            // is null for the tables that have none, and `coluna` is then not used.
            if (campo)
                l.escrever(coluna, d->*campo);
            return std::nullopt;
        });
    };
    for (const QString tabela : {"valepedagio", "autorizadownload", "ufpercurso"})
        r[tabela] = {ligar("id_tabela")};
    r["localcargadescarga"] = {ligar("id_tabela", "cargadescarga", &ContextoDocumento::CargaDescarga)};
    // The link step runs first and cannot refuse; the number step then acts only on a row whose
    // own id is still blank, so editing a note keeps the id its units refer to.
    r["notareferencia"] = {ligar("id_tabela"), Numero("notareferencia", "id_referencia", false)};
    r["unidadetransportecarga"] = {ligar("id_referencia", "destino", &ContextoDocumento::DestinoUnidade),
                                   Numero("unidadetransportecarga", "id_undtransporte", false)};
    r["lacres"] = {ligar("id_undtransporte", "destinolacre", &ContextoDocumento::DestinoUnidade)};
    r["veiculofiscal"] = {Numero("veiculofiscal", "id_veiculo", false)};
    // A driver named by a registered salesperson's name or CPF gets the other from the registry.
    r["condutores"] = {
        ligar("id_tabela"),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString nome = l.texto("nome");
            const QString cpf = l.texto("cpf");
            // Works only when exactly one of the two is filled; with both or neither the row is
            // left as it is. A person not in the registry yields empty text, which leaves the
            // other column blank and does not refuse the row.
            if (!nome.isEmpty() && cpf.isEmpty())
                l.escrever("cpf", l.buscar("vendedor", "cpf", "nome", nome));
            else if (!cpf.isEmpty() && nome.isEmpty())
                l.escrever("nome", l.buscar("vendedor", "nome", "cpf", cpf));
            return std::nullopt;
        }),
    };
    // A towed vehicle is found in the registry by its plate.
    r["relacaoreboque"] = {
        ligar("id_tabela"),
        Proprio([](LinhaGravacao& l) -> std::optional<RecusaGravacao> {
            const QString placa = l.texto("placa");
            // The vehicle id follows the plate at each save, so changing the plate changes the id.
            // An unregistered plate writes an empty id, since the lookup gives empty text when
            // nothing is found. A blank plate leaves the id alone.
            if (!placa.isEmpty())
                l.escrever("id_veiculo", l.buscar("veiculofiscal", "id_veiculo", "placa", placa));
            return std::nullopt;
        }),
    };
    return r;
}

} // namespace

// Gives nullptr for a table that has no rules, which callers must test. The name may come in any
// case, as it is lowered before the search.
const std::vector<PassoGravacao>* RegrasGravacaoDe(const QString& tabela)
{
    // Built on the first call and never changed, so the returned pointer stays valid while the
    // program runs. The builders use text constants defined at namespace level, which means this
    // must not be called while global objects of other units are still being constructed.
    static const std::map<QString, std::vector<PassoGravacao>> regras = MontarRegrasGravacao();
    const auto it = regras.find(tabela.toLower());
    return it == regras.end() ? nullptr : &it->second;
}

// Returns the refusal that stopped the row, or nothing when it may be saved. The row is changed
// along the way: values already derived and numbers already written stay in it even if a later
// step refuses, so callers must not assume a refused row is untouched.
std::optional<RecusaGravacao> ConferirGravacao(const QString& tabela, LinhaGravacao& linha,
                                               const std::function<void(const RecusaGravacao&)>& aoAvisar)
{
    const std::vector<PassoGravacao>* regras = RegrasGravacaoDe(tabela);
    if (!regras)
        return std::nullopt;
    for (const PassoGravacao& p : *regras) {
        if (p.tipo == T::Proprio) {
            // A step's own function may return a notice or a real refusal, so the flag is looked
            // at on the result and not on the step.
            if (std::optional<RecusaGravacao> r = p.proprio(linha)) {
                if (!r->aviso)
                    return r;
                if (aoAvisar)
                    aoAvisar(*r);
            }
            continue;
        }
        if (!PassoRecusa(p, linha))
            continue;
        const RecusaGravacao r = RecusaDoPasso(p);
        // A notice is passed to the callback, if there is one, and the walk goes on. An "X" in
        // `usarvenda` of a payment method is reported this way without blocking the save, while an
        // "X" in `usarboleto` ends it here.
        if (!r.aviso)
            return r;
        if (aoAvisar)
            aoAvisar(r);
    }
    return std::nullopt;
}
