/*
 * Keeps a catalogue of calculated columns by table and works out their values with SQL lookups.
 * DeclararCalculados adds a table's columns to a dataset and installs a hook that calls
 * ValorCalculado for each of them; that function builds the lookup from the row's values and
 * returns what it finds or the column's substitute text. OrdemDoCalculado writes the same lookup
 * as a subquery, so that a list can be ordered by such a column. The catalogue is static, and the
 * hooks rely on it by reference.
 */
#include "tables/campos_calculados.h"
#include "tables/operacoes_tabela.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"

#include <QRegularExpression>
#include <map>

namespace {

// Built once, at the first call. The table names used as keys must be in lower case, because
// CalculadosDe searches with the name lowered. Keys beginning with "detalhe " belong to the detail
// lists.
const std::map<QString, std::vector<CampoCalculado>>& TodosCalculados()
{
    static const std::map<QString, std::vector<CampoCalculado>> lista = [] {
        // A lookup by the row's id of another table's recno: filled (`codigo`) or above 0 (`id`).
        const auto codigo = [](const QString& nome, int tamanho, const QString& tabela, const QString& origem,
                               const QString& leitura) {
            return CampoCalculado{.nome = nome,
                                  .tamanho = tamanho,
                                  .tabela = tabela,
                                  .chaves = {"recno"},
                                  .origens = {origem},
                                  .leitura = leitura};
        };
        const auto id = [&codigo](const QString& nome, int tamanho, const QString& tabela,
                                  const QString& origem, const QString& leitura) {
            CampoCalculado c = codigo(nome, tamanho, tabela, origem, leitura);
            // An id of 0 or less then counts as no link, and ValorCalculado answers with semChave
            // without a query.
            c.idPositivo = true;
            return c;
        };
        std::map<QString, std::vector<CampoCalculado>> m;
        // A setor row with id_departamento 7 gets its nomedepartamento from: select descricao from
        // departamento where recno='7' limit 1.
        m["setor"] = {id("nomedepartamento", 30, "departamento", "id_departamento", "descricao"),
                      id("nomeresponsavel", 40, "vendedor", "id_responsavel", "apelido"),
                      id("nomesubstituto", 40, "vendedor", "id_substituto", "apelido")};
        m["departamento"] = {id("responsavel", 40, "vendedor", "id_responsavel", "apelido"),
                             id("substituto", 40, "vendedor", "id_substituto", "apelido")};
        // The contact history names its customer and salesperson by their own ids.
        CampoCalculado cliente = id("nomecliente", 60, "cliente", "id_cliente", "fantasia");
        cliente.chaves = {"id_cliente"};
        CampoCalculado vendedor = id("apelidovendedor", 40, "vendedor", "id_vendedor", "apelido");
        vendedor.chaves = {"id_vendedor"};
        m["ocorreuhst"] = {cliente, vendedor,
                           id("nomeocorrencia", 40, "taboco", "id_ocorrencia", "ocorrencia")};
        // This link is by text: the row's secundario is compared with the description in ccustos,
        // and the code is read.
        m["prisec"] = {{.nome = "codigocontabil",
                        .tamanho = 20,
                        .tabela = "ccustos",
                        .chaves = {"descricao"},
                        .origens = {"secundario"},
                        .leitura = "codigo"}};
        // `chaves` and `origens` are paired by position: the first key takes the first origin, the
        // second key the second. The company is part of the key because the product is looked up
        // within the row's own company.
        m["codorigfornec"] = {{.nome = "descricaoproduto",
                               .tamanho = 80,
                               .tabela = "estoque",
                               .chaves = {"codigo", "empresa"},
                               .origens = {"codigo", "empresa"},
                               .leitura = "descricao"}};
        m["kit"] = {{.nome = "descricaoproduto",
                     .tamanho = 80,
                     .tabela = "estoque",
                     .chaves = {"codigo", "empresa"},
                     .origens = {"codigoproduto", "empresa"},
                     .leitura = "descricao"}};
        // Made with `codigo`, not `id`: an empty id_estoque shows the substitute text, while an id
        // of 0 is still looked up.
        CampoCalculado descricao = codigo("estoquedescricao", 80, "estoque", "id_estoque", "descricao");
        descricao.semChave = "sem vínculo com estoque";
        CampoCalculado saldo = codigo("estoquesaldo", 10, "estoque", "id_estoque", "saldo");
        saldo.semChave = "---";
        m["petmedicamento"] = {descricao, saldo};
        // A table numbered by an id of its own (a laboratory, a customer, an animal, an operator, a
        // machine, an activity) is looked up by that id, the one its pick writes: never by recno.
        const auto proprio = [&codigo](const QString& nome, int tamanho, const QString& tabela,
                                       const QString& origem, const QString& leitura) {
            CampoCalculado c = codigo(nome, tamanho, tabela, origem, leitura);
            // The key has the same name on both sides: a row with id_laboratorio 3 is looked up by
            // id_laboratorio='3' in petlaboratorio.
            c.chaves = {origem};
            return c;
        };
        m["petdosevacina"] = {proprio("laboratorio", 30, "petlaboratorio", "id_laboratorio", "descricao"),
                              codigo("tipo", 10, "petvacina", "id_vacina", "tipo"),
                              codigo("vacina", 80, "petvacina", "id_vacina", "descricao"),
                              proprio("nomeproprietario", 60, "cliente", "id_cliente", "fantasia"),
                              proprio("nomeanimal", 60, "petanimal", "id_animal", "nome")};
        // The reading may be any SQL expression; here it joins company and code with a space. The
        // two texts tell a row without a product from a row whose product was not found.
        CampoCalculado vinculo = codigo("codigo", 30, "estoque", "id_estoque", "concat(empresa,' ',codigo)");
        vinculo.semChave = "sem vinc est";
        vinculo.naoAchado = "vinc est err";
        m["petvacina"] = {vinculo};
        // A kit of processes: its product and the total of its processes.
        m["kitprocesso"] = {{.nome = "descricaovirtual",
                             .tamanho = 80,
                             .tabela = "estoque",
                             .chaves = {"codigo", "empresa"},
                             .origens = {"codigoproduto", "empresa"},
                             .leitura = "descricao",
                             .naoAchado = "dados incorretos"},
                            {.nome = "custototal",
                             .tamanho = 20,
                             .tabela = "kitprocesso",
                             .chaves = {"codigoproduto", "empresa"},
                             .origens = {"codigoproduto", "empresa"},
                             .leitura = "sum(custo*qtde)"}};
        // The union records: the first digit of the organizer activity that links them.
        for (const TabelaOrganizador& t : TabelasOrganizador())
            if (t.sinal)
                m[t.tabela] = {{.nome = "imagemparlenk",
                                .tamanho = 20,
                                .tabela = "atendcli",
                                .chaves = {"objeto"},
                                .origens = {t.prefixo + "<" + t.numero + ">[<recno>]"},
                                .leitura = "left(recno,1)"}};
        // The grid movements: the two descriptions of their grid row.
        m["grademovimento"] = {
            codigo("descricao1", 30, "grade", "id_grade",
                   "(select gradedesc1 from gradedesc1 where gradedesc1.recno=grade.id_gradedesc1)"),
            codigo("descricao2", 30, "grade", "id_grade",
                   "(select gradedesc2 from gradedesc2 where gradedesc2.recno=grade.id_gradedesc2)")};
        // A kit of materials: its cost (each material's own cost, which is already its line's,
        // else qtde × its product's in the supplying company), its product and prices (a price
        // of 0 shows nothing).
        const auto produtoDoKit = [](const QString& nome, const QString& leitura) {
            return CampoCalculado{.nome = nome,
                                  .tamanho = 80,
                                  .tabela = "estoque",
                                  .chaves = {"codigo", "empresa"},
                                  .origens = {"codigoproduto", "empresa"},
                                  .leitura = leitura};
        };
        // Of the product's columns, the description is the one given a text for a product that is
        // not found.
        CampoCalculado descricaoKit = produtoDoKit("descricaovirtual", "descricao");
        descricaoKit.naoAchado = "dados incorretos";
        // For custo, a material with a precocusto of 5.00 counts 5.00 whatever its qtde; one with
        // precocusto 0, qtde 3 and a product cost of 2.50 counts 7.50, so both give 12.50. A
        // material whose product is not found counts 0. The alias k is needed to tell the
        // material's columns from the product's inside the subquery, so the keys carry it too.
        m["kitprima"] = {
            {.nome = "custo",
             .tamanho = 20,
             .tabela = "kitprima k",
             .chaves = {"k.codigoproduto", "k.empresa"},
             .origens = {"codigoproduto", "empresa"},
             // Summed in exact decimals (the columns hold doubles) and rounded once at the cent.
             .leitura =
                 "round(ifnull(sum(if(k.precocusto>0,cast(k.precocusto as decimal(24,6)),"
                 "cast(k.qtde as decimal(24,6))*ifnull((select cast(e.precocusto as decimal(24,6)) from "
                 "estoque e where e.codigo=k.codigo and e.empresa=if(k.empresabaixa<>'',k.empresabaixa,"
                 "k.empresa) limit 1),0))),0),2)"},
            descricaoKit,
            produtoDoKit("precovenda", "if(precovenda>0,precovenda,null)"),
            produtoDoKit("precopromocao", "if(precopromocao>0,precopromocao,null)"),
            produtoDoKit("precorevenda", "if(precorevenda>0,precorevenda,null)")};
        // The detail lists, by their master.
        m["detalhe ccustop"] = m["prisec"];
        m["detalhe kitprocesso"] = {proprio("operador", 30, "operador", "id_operador", "operador"),
                                    proprio("maquina", 30, "maquina", "id_maquina", "maquina"),
                                    proprio("atividade", 30, "prodativ", "id_prodativ", "atividade")};
        m["detalhe estoquepreco"] = {{.nome = "descricaoestoque",
                                      .tamanho = 80,
                                      .tabela = "estoque",
                                      .chaves = {"codigo", "empresa"},
                                      .origens = {"codigo", "empresa"},
                                      .leitura = "descricao"},
                                     {.nome = "precocusto",
                                      .tamanho = 20,
                                      .tabela = "estoque",
                                      .chaves = {"codigo", "empresa"},
                                      .origens = {"codigo", "empresa"},
                                      .leitura = "precocusto"}};
        // A material's description and cost in its supplying company (the kit's when it has none);
        // the cost falls back from the cost price to the purchase and the sale price.
        const QString produtoDaBaixa = " from estoque where codigo=<codigo> and "
                                       "empresa=if(<empresabaixa><>'',<empresabaixa>,<empresa>) limit 1)";
        // The first price above 0 wins: a cost of 0, a purchase price of 4.00 and a sale price of
        // 9.00 give 4.00. With none above 0 the result is null.
        const QString custoDoProduto =
            "if(precocusto>0,precocusto,if(precocompra>0,precocompra,if(precovenda>0,precovenda,null)))";
        // These columns have no table or keys: each reading is a complete subquery, so
        // ValorCalculado adds neither "from" nor "where". The origin still matters, since a line
        // without a codigo gets no lookup. The shared text produtoDaBaixa ends with the
        // parenthesis that closes each "(select". For totalcusto, precocusto 0, qtde 2 and a
        // product cost of 4.00 give 8.00.
        m["detalhe kitprima"] = {
            {.nome = "descricaorelacionada",
             .tamanho = 80,
             .origens = {"codigo"},
             .leitura = "(select descricao" + produtoDaBaixa},
            {.nome = "custoestoque",
             .tamanho = 20,
             .origens = {"codigo"},
             .leitura = "(select " + custoDoProduto + produtoDaBaixa},
            // The row's own cost, which is already the line's (qtde × the unit cost), else qtde ×
            // the product's; 0 without either.
            {.nome = "totalcusto",
             .tamanho = 20,
             .origens = {"codigo"},
             .leitura = "round(if(ifnull(<precocusto>,0)>0,<precocusto>,ifnull(<qtde>,0)*ifnull((select " +
                        custoDoProduto + produtoDaBaixa + ",0)),4)"}};
        return m;
    }();
    return lista;
}

} // namespace

// A table without calculated columns gets a shared empty list. Both possible results are static,
// so the reference stays valid for the whole run.
const std::vector<CampoCalculado>& CalculadosDe(const QString& tabela)
{
    static const std::vector<CampoCalculado> nenhum;
    const auto i = TodosCalculados().find(tabela.toLower());
    return i == TodosCalculados().end() ? nenhum : i->second;
}

namespace {

// A field of the row as the statement needs it: numbers with a point, texts as they are.
QString ValorDaLinha(Dataset& dados, const QString& coluna)
{
    // A column the row lacks counts like a null one: both give an empty text, which ValorCalculado
    // treats as no link when it is the first origin.
    const Field* f = dados.findField(coluna);
    if (!f || f->isNull())
        return {};
    // 17 digits keep a double exact, and whole ids stay plain: 7 gives "7". QString::number writes
    // a point whatever the locale.
    return f->isNumeric() ? QString::number(f->asFloat(), 'g', 17) : f->asString();
}

// "<col>" in a text replaced by the row's value of col, quoted when asked.
QString PreencherModelo(Dataset& dados, QString modelo, bool aspas)
{
    // At least one name character is required between the signs, so the SQL operator "<>" is left
    // alone: in "<empresabaixa><>''" only the first part is replaced.
    static const QRegularExpression marca(QStringLiteral("<([A-Za-z_0-9]+)>"));
    for (QRegularExpressionMatch m = marca.match(modelo); m.hasMatch(); m = marca.match(modelo)) {
        const QString valor = ValorDaLinha(dados, m.captured(1));
        modelo.replace(m.capturedStart(), m.capturedLength(), aspas ? ColocarAspas(valor) : valor);
    }
    return modelo;
}

} // namespace

// Runs one query for each call, that is, for each calculated column of a row. The result is text
// in all cases, numbers included.
QString ValorCalculado(Dataset& dados, const CampoCalculado& campo)
{
    QStringList valores;
    // An origin with "<" is a pattern, the others are column names: "P<numero>[<recno>]" with 12
    // and 5 becomes "P12[5]". It is filled without quotes here because the finished value is
    // quoted as a whole below.
    for (const QString& origem : campo.origens)
        valores << (origem.contains('<') ? PreencherModelo(dados, origem, false)
                                         : ValorDaLinha(dados, origem));
    const QString primeiro = valores.value(0).trimmed();
    // Only the first origin decides whether the row has a link; an empty second one, such as the
    // company, still goes into the query. With idPositivo, text that is not a number converts to 0
    // and counts as no link.
    if (primeiro.isEmpty() || (campo.idPositivo && primeiro.toLongLong() <= 0))
        return campo.semChave;
    // Values are quoted: a code with an apostrophe stays text.
    QStringList condicoes;
    for (qsizetype i = 0; i < campo.chaves.size(); ++i)
        condicoes << campo.chaves.at(i) + "=" + ColocarAspas(valores.value(i));
    // Row values inside the reading are quoted one by one, since they stand within an SQL
    // expression. A null field therefore arrives as an empty string, not as NULL.
    QString sql = "select " + PreencherModelo(dados, campo.leitura, true);
    if (!campo.tabela.isEmpty())
        sql += " from " + campo.tabela;
    if (!condicoes.isEmpty())
        sql += " where " + condicoes.join(" and ");
    try {
        const ResultSet achado = dados.connection()->query(sql + " limit 1");
        // No row and a null value differ: the first gives naoAchado, the second an empty text.
        if (achado.rows.empty())
            return campo.naoAchado;
        return achado.rows.front().at(0).value_or(QString());
    } catch (const SqlError&) {
        // A table this installation lacks shows nothing: the grid is being painted.
        return {};
    }
}

void DeclararCalculados(Dataset& dados, const QString& tabela)
{
    // The columns and hook of an earlier call are removed first, so a dataset can be declared
    // again for another table. For a table without calculated columns it is then left with
    // neither.
    dados.clearCalculatedFields();
    dados.onCalcFields = nullptr;
    const std::vector<CampoCalculado>& campos = CalculadosDe(tabela);
    if (campos.empty())
        return;
    // Declared as text even for costs and balances, because the value may be a substitute such as
    // "---".
    for (const CampoCalculado& c : campos)
        dados.addCalculatedField(c.nome, FieldType::String, c.tamanho);
    // The list is captured by reference and used long after this call; that holds because
    // CalculadosDe returns static lists.
    dados.onCalcFields = [&campos](Dataset& d) {
        for (const CampoCalculado& c : campos)
            if (Field* f = d.findField(c.nome))
                f->setValue(ValorCalculado(d, c));
    };
}

// For setor and nomeresponsavel this gives (select apelido from vendedor where
// vendedor.recno=setor.id_responsavel limit 1). Column names are compared without regard to case,
// and an empty result means the field is not a calculated one. The substitute texts take no part
// in the order: a row that finds nothing sorts as null.
QString OrdemDoCalculado(const QString& tabela, const QString& campo)
{
    for (const CampoCalculado& c : CalculadosDe(tabela)) {
        if (c.nome.compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        QStringList condicoes;
        // Keys are tied to the outer table's columns, not to one row's values as in
        // ValorCalculado, so the server works the subquery out for each row.
        for (qsizetype i = 0; i < c.chaves.size(); ++i)
            condicoes << c.tabela + "." + c.chaves.at(i) + "=" + tabela + "." + c.origens.value(i);
        return "(select " + c.leitura + " from " + c.tabela + " where " + condicoes.join(" and ") +
               " limit 1)";
    }
    return {};
}
