/*
 * Holds the lookups that F3 opens for a table's column and prepares the chosen one for the row at
 * hand. MontarConsultasF3 builds the registry, ConsultaF3De finds an entry by table and column,
 * and PrepararConsultaF3 turns that entry into a target, connection, columns, returned column and
 * condition with the row's values filled in. The registry is shared and stays constant, so
 * whatever depends on the row goes into the prepared copy. An entry therefore has to be found
 * first and prepared before its condition can be used.
 */
#include "tables/consultas_f3.h"

#include "core/config/config_flags.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QRegularExpression>
#include <vector>

namespace {

// Only the first part of a target name, and also the mark by which PrepararConsultaF3 recognises
// these lookups. It adds CodigoMaquina and changes the connection, so an entry with this target
// cannot be queried as it stands.
const QString EmpresaDoGrupo = QStringLiteral("tempempresav");

// The order of entries matters, because ConsultaF3De returns the first that fits. Table and column
// names are written in lower case, as the search lowers only what it is given. Fields are set by
// position: tables, column, target, shown columns, returned column, title, condition, destination
// and the rest; those left out keep their defaults.
std::vector<ConsultaF3Tabela> MontarConsultasF3()
{
    std::vector<ConsultaF3Tabela> c;
    // Stores a copy of the base with its tables and column filled in, so one base serves many
    // columns and may be changed between calls without touching the entries already stored.
    const auto varias = [&c](const QStringList& tabelas, const QString& coluna,
                             const ConsultaF3Tabela& base) {
        ConsultaF3Tabela x = base;
        x.tabelas = tabelas;
        x.coluna = coluna;
        c.push_back(x);
    };
    const ConsultaF3Tabela empresa{{}, {}, "Empresa", {"Descricao"}, "Descricao", "Relação de Empresas"};
    // Each table gets an entry of its own here, while calls below put several into one. The search
    // treats both alike, but PrepararConsultaF3 looks only at an entry's first table, so a table
    // with special treatment there must stand first or alone.
    for (const char* t : {"ccustop", "departamento", "kit", "sint60a", "estoquepreco"})
        varias({t}, "empresa", empresa);
    ConsultaF3Tabela sede = empresa;
    sede.titulo = "Relação de Sedes";
    varias({"sindicatodespesa", "sindicatobeneficio", "sindicatoviagem", "sindicatocipa", "sindicatodsst",
            "sindicatodocumento", "sindicatohomologacao", "trabalhador", "sindicatotriagem", "sindicatobase",
            "sindicatojuridico", "sindicatoprocesso"},
           "sede", sede);
    sede.titulo = "Relação de Setor";
    varias({"sindicatodocumento"}, "setor", sede);
    const ConsultaF3Tabela associada{
        {}, {}, "cliente",      {"fantasia", "nome", "cgc"}, "fantasia", "Relação de Empresas",
        {}, {}, "aeivercliente"};
    // The column name alone does not decide the target: empresa in these tables searches cliente
    // and returns fantasia, while in ccustop or kit it searches Empresa and returns Descricao.
    varias({"sindicatodespesa", "sindicatobeneficio", "sindicatocipa", "sindicatodsst", "sindicatodocumento",
            "sindicatohomologacao"},
           "empresa", associada);
    ConsultaF3Tabela semCnpj = associada;
    semCnpj.colunas = {"fantasia", "nome"};
    varias({"sindicatolicitacao", "sindicatotriagem", "sindicatojuridico", "sindicatoprocesso"}, "empresa",
           semCnpj);
    varias({"trabalhador"}, "companhia", semCnpj);
    const ConsultaF3Tabela trabalhador{
        {}, {}, "Trabalhador", {"nome", "identidade", "cpf"}, "nome", "Relação de Trabalhadores"};
    varias({"sindicatobeneficio", "sindicatocipa", "sindicatohomologacao", "sindicatotriagem",
            "sindicatojuridico"},
           "trabalhador", trabalhador);
    varias({"sindicatoprocesso"}, "autor", trabalhador);
    // The title of this base is changed twice further down, so each varias call has to stay behind
    // the title it uses.
    ConsultaF3Tabela grupo{{}, {}, EmpresaDoGrupo, {"Descricao"}, "Descricao", "Empreas do Grupo"};
    varias({"rateio"}, "empresarateio", grupo);
    varias({"rateio"}, "empresa", grupo);
    grupo.titulo = "Relação de Empresas";
    varias({"formapag", "ccustos", "mesas", "conta", "tribpiscofins", "tributo", "bomba", "kitprocesso"},
           "empresa", grupo);
    grupo.titulo = "Tabela de Empresas";
    varias({"kitprima"}, "empresa", grupo);
    const ConsultaF3Tabela estado{{}, {}, "estado", {"codigo", "descricao"}, "codigo", "Tabela de Estados"};
    varias({"ufpercurso", "localcargadescarga", "veiculofiscal"}, "uf", estado);
    varias({"veiculofiscal"}, "ufveiculo", estado);
    varias({"transpor"}, "uf", estado);
    varias({"transpor"}, "uf2", estado);
    // Shows apelido and setor but returns recno. Rows with an empty apelido or direitosenha are
    // left out, and Demissao must be null or lie before the fixed limit, so a later date shuts the
    // row out.
    const ConsultaF3Tabela responsavel{
        {},
        {},
        "vendedor",
        {"apelido", "setor", "recno"},
        "recno",
        "Relação de Funcionários",
        " where (Demissao<'1867-10-01' or Demissao is null) and apelido<>'' and direitosenha<>''",
        {},
        "vendedorver"};
    // These four columns differ only in the id column that goes with them, so destino is set on a
    // copy for each. In setor the visible nomeresponsavel is thus paired with id_Responsavel,
    // which the grid hides.
    for (const auto& [tabela, coluna, destino] : {std::tuple{"departamento", "responsavel", "id_responsavel"},
                                                  std::tuple{"departamento", "substituto", "id_substituto"},
                                                  std::tuple{"setor", "nomeresponsavel", "id_Responsavel"},
                                                  std::tuple{"setor", "nomesubstituto", "id_substituto"}}) {
        ConsultaF3Tabela x = responsavel;
        x.destino = destino;
        varias({tabela}, coluna, x);
    }
    // A name in angle brackets inside a condition stands for a column of the current row and is
    // replaced in PrepararConsultaF3: " where PlanoSaude=<planosaude>" takes the value from the
    // row's planosaude. The column "*" on motivo fits every column of that table, so an entry for
    // one motivo column would have to come before it.
    const std::vector<ConsultaF3Tabela> avulsas = {
        {{"petvacina"},
         "codigo",
         "estoque",
         {"descricao", "empresa", "recno"},
         "recno",
         "Tabela de estoque",
         {},
         "id_estoque"},
        {{"petmedicamento"},
         "id_estoque",
         "estoque",
         {"empresa", "descricao", "saldo", "recno"},
         "recno",
         "Tabela de estoque"},
        {{"treinamento"},
         "modulo",
         "modulos",
         {"modulo", "tech", "versao"},
         "modulo",
         "Relação de Módulos",
         "where modulos.ativo='S' and modulos.visivel='S'",
         {},
         "sitetaldexmodulosver"},
        {{"ccustop"},
         "master",
         "master",
         {"descricao"},
         "descricao",
         "Relação de Master",
         {},
         {},
         "masterver"},
        {{"nucleoperfil"},
         "nomeatividade",
         "icatividade",
         {"nomeatividade", "setor"},
         "nomeatividade",
         "Relação de Atividades",
         " where tipoatividade='Automática Núcleo' and ativo='S'"},
        {{"nucleoperfil"},
         "nomenucleo",
         "vendedor",
         {"Apelido"},
         "Apelido",
         "Relação de Atividades",
         " where apelido like 'Nucleo%'",
         {},
         "utilitariodireitos"},
        {{"sindicatoviagem"},
         "funcionario",
         "Vendedor",
         {"Empresa", "Nome", "Tipo"},
         "Nome",
         "Relação de Funcionários",
         " where (Demissao='' or Demissao is null)"},
        {{"kit"},
         "codigoproduto",
         "Estoque",
         {"Codigo", "Descricao", "Saldo"},
         "Codigo",
         "Código de Produtos"},
        {{"convenio"},
         "tabelaprocedimento",
         "Procede",
         {"PlanoSaude", "Descricao"},
         "PlanoSaude",
         "Tabela de Procedimentos",
         " where PlanoSaude=<planosaude>"},
        {{"convenio"},
         "indicerelacionado",
         "ConvenioUs",
         {"PlanoSaude", "Indice"},
         "PlanoSaude",
         "Tabela de Índice (US)"},
        {{"rateio"}, "secundario", "ccustos", {"Descricao"}, "Descricao", "Plano de Contas Ratiado"},
        {{"rateio"}, "secundarioratiar", "ccustos", {"Descricao"}, "Descricao", "Plano de Contas Destino"},
        {{"rateio"}, "principalratiar", "ccustop", {"Descricao"}, "Descricao", "Centro de Resultado Destino"},
        {{"correio"},
         "fantasia",
         "Cliente",
         {"Fantasia", "Nome"},
         "fantasia",
         "Clientes",
         {},
         {},
         "aeivercliente",
         true},
        {{"preco"},
         "cliente",
         "Cliente",
         {"Fantasia"},
         "fantasia",
         "Relação de Clientes",
         {},
         {},
         "aeivercliente"},
        {{"formapag"},
         "clienteconta",
         "Conta",
         {"ClienteConta"},
         "ClienteConta",
         "Conta Corrente",
         {},
         {},
         "CprVerConta"},
        {{"motivo"},
         "*",
         "procede",
         {"Descricao", "planosaude"},
         "descricao",
         "Tabela de Procedimentos",
         {},
         "Descricao"},
        {{"conta"},
         "nomebanco",
         "Banco",
         {"Descricao"},
         "Descricao",
         "Relação de Bancos",
         {},
         "NomeBanco",
         "CprVerBanco"},
        {{"bomba"},
         "tanque",
         "Tanque",
         {"Nome", "material"},
         "nome",
         "Relação de Tanques",
         " where empresa=<empresa>"},
        {{"condutores"}, "nome", "vendedor", {"nome", "cpf"}, "nome", "Tabela de funcionarios"},
        {{"relacaoreboque"},
         "placa",
         "veiculofiscal",
         {"placa", "proprietario", "tipoveiculo"},
         "placa",
         "Tabela de reboque"},
        {{"localcargadescarga"}, "cidade", "cidade", {"cidade"}, "cidade", "Tabela de cidades"},
        {{"kitprocesso"},
         "codigoproduto",
         "Estoque",
         {"Codigo", "Descricao", "TipoProduto"},
         "Codigo",
         "Relação de serviços",
         " where (TipoProduto='Serviço' or Tipoproduto='Produto' or TipoProduto='Matéria Prima') and "
         "Empresa=<empresa>"},
        {{"kitprima"},
         "codigoproduto",
         "Estoque",
         {"Codigo", "Descricao", "TipoProduto"},
         "Codigo",
         "Relação de Produtos e Serviços",
         " where (TipoProduto='Produto' or TipoProduto='Serviço') and Empresa=<empresa>"},
        {{"codorigfornec"},
         "codigo",
         "Estoque",
         {"Codigo", "Descricao", "TipoProduto"},
         "Codigo",
         "Relação de Produtos e Matéria prima",
         " where (TipoProduto='Produto' or TipoProduto='Matéria Prima') and Empresa=<empresa> and "
         "ativo<>'N'"},
        {{"codorigfornec"}, "cfop", "Natureza", {"Codigo", "Descricao"}, "Codigo", "Natureza da Operação"},
        {{"unidade"}, "unidade", "Unidade", {"Descricao"}, "Descricao", "Tabela de Unidades"},
        {{"convenious"}, "planosaude", "Convenio", {"PlanoSaude"}, "PlanoSaude", "Relação de Convênios"},
        {{"mesas"},
         "garcompadrao",
         "Vendedor",
         {"Nome"},
         "Nome",
         "Relação de Garçons",
         " where (Demissao='' or Demissao is null)"},
        {{"setor"},
         "nomedepartamento",
         "departamento",
         {"Descricao", "recno"},
         "recno",
         "Departamentos da Empresa",
         {},
         "Id_departamento",
         "tabelasdepartamentover"},
        {{"grusub"}, "grupo", "grupo", {"descricao"}, "descricao", "Grupo de Produto", {}, {}, {}, true},
        {{"grusub"},
         "subgrupo",
         "subgrupo",
         {"descricao"},
         "descricao",
         "Subgrupo de Produto",
         {},
         {},
         {},
         true},
    };
    // Appended after the shared lookups, so if a table and column occurred in both, the shared one
    // would be found.
    c.insert(c.end(), avulsas.begin(), avulsas.end());
    // The detail lists, by their master ("detalhe " and the master table).
    const std::vector<ConsultaF3Tabela> detalhes = {
        {{"detalhe estoquepreco"},
         "codigo",
         "estoque",
         {"descricao", "codigo"},
         "codigo",
         "Tabela de Produtos",
         " where empresa=<empresa>"},
        {{"detalhe kitprocesso"},
         "atividade",
         "prodativ",
         {"atividade", "id_prodativ"},
         "id_prodativ",
         "Relação de Atividades",
         {},
         "id_prodativ"},
        {{"detalhe kitprocesso"},
         "maquina",
         "maquina",
         {"maquina", "id_maquina"},
         "id_maquina",
         "Relação de Maquinas",
         {},
         "id_maquina"},
        {{"detalhe kitprocesso"},
         "operador",
         "operador",
         {"operador", "id_operador"},
         "id_operador",
         "Relação de Operadores",
         {},
         "id_operador"},
        {{"detalhe kitprima"}, "empresabaixa", "empresa", {"descricao"}, "descricao", "Tabela de Empresas"},
        {{"detalhe kitprima"},
         "codigo",
         "estoque",
         {"codigo", "descricao", "tipoproduto"},
         "codigo",
         "Relação de Matéria Prima, Produto e serviços",
         " where (TipoProduto='Matéria Prima' or TipoProduto='Serviço' or TipoProduto='Produto') and "
         "Empresa=<empresabaixa>"},
        {{"detalhe ccustop"},
         "secundario",
         "ccustos",
         {"descricao", "tipox", "codigo"},
         "descricao",
         "Plano de Contas",
         " where (ativo<>'N' or ativo is null) ",
         {},
         "CprVerCSecundario"},
    };
    // The prefix keeps a detail column apart from the master's: codigo has a lookup under "detalhe
    // kitprima" and none under "kitprima". In that detail the search for codigo filters by
    // <empresabaixa>, so its result depends on the empresabaixa already in the row.
    c.insert(c.end(), detalhes.begin(), detalhes.end());
    return c;
}

// A column missing from the dataset gives empty text, so callers need not test for a null field.
QString TextoDaLinha(Dataset& linha, const QString& coluna)
{
    const Field* f = linha.findField(coluna);
    return f ? f->asString() : QString();
}

} // namespace

// This list is kept by hand and not derived from the lookups: imptab is in it without having one,
// and setor has lookups without being in it. A new table has to be considered in both places.
// Names with the "detalhe " prefix give false.
bool DuploCliqueBuscaComoF3(const QString& tabela)
{
    static const QStringList proprias = {"ccustop",
                                         "imptab",
                                         "saldo",
                                         "bordero",
                                         "mesas",
                                         "convenio",
                                         "sint60a",
                                         "rateio",
                                         "agnhst",
                                         "kit",
                                         "troperalerta",
                                         "sindicatoprocesso",
                                         "sindicatojuridico",
                                         "sindicatohomologacao",
                                         "sindicatotriagem",
                                         "sindicatobase",
                                         "trabalhador",
                                         "sindicatodocumento",
                                         "sindicatocomunicacao",
                                         "sincronia",
                                         "sindicatodsst",
                                         "sindicatocipa",
                                         "sindicatoviagem",
                                         "sindicatodespesa",
                                         "sindicatobeneficio",
                                         "sincroniasrv",
                                         "sindicatodsstprg",
                                         "petraca",
                                         "departamento",
                                         "treinamento",
                                         "vendedorgruposalario",
                                         "sindicatolicitacao",
                                         "grademovimento",
                                         "tabelasalario",
                                         "petvacina",
                                         "petmedicamento",
                                         "petdosevacina",
                                         "geral",
                                         "descconvenio",
                                         "icatividade",
                                         "nucleoperfil"};
    return proprias.contains(tabela.toLower());
}

// Returns a pointer into the registry, which the caller must not free; null means the column has
// no lookup. Detail lists are asked for with their prefix, as in "detalhe kitprima".
const ConsultaF3Tabela* ConsultaF3De(const QString& tabela, const QString& coluna)
{
    // Filled on the first call and not modified afterwards, so returned pointers stay valid until
    // the program ends.
    static const std::vector<ConsultaF3Tabela> consultas = MontarConsultasF3();
    const QString t = tabela.toLower();
    const QString c = coluna.toLower();
    // For "Motivo" and "Observacao" the lowered names are motivo and observacao; no entry has that
    // column, so the "*" entry of motivo answers.
    for (const ConsultaF3Tabela& x : consultas)
        if ((x.coluna == c || x.coluna == "*") && x.tabelas.contains(t))
            return &x;
    return nullptr;
}

// Builds the product filter of a kit from four configuration flags and the company. With no flag
// on, the type is not limited at all; with no company either, the result is empty text and the
// search has no condition.
QString CondicaoProdutoKit(const QString& empresa)
{
    QStringList tipos;
    for (const auto& [opcao, tipo] : {std::pair{"kitexibirservico", "tipoproduto='Serviço'"},
                                      std::pair{"kitexibirproduto", " tipoproduto='produto'"},
                                      std::pair{"kitexibirmatprima", " tipoproduto='matéria prima'"},
                                      std::pair{"kitexibirlocacao", " tipoproduto='locação'"}})
        if (ConfigAtiva(QString::fromLatin1(opcao)))
            tipos << QString::fromUtf8(tipo);
    // The brackets are needed because "and" binds tighter than "or": without them the company
    // would restrict only the last type. With kitexibirservico and kitexibirproduto on, this gives
    // " where (tipoproduto='Serviço' or  tipoproduto='produto')", and the company then follows
    // with "and".
    QString condicao = tipos.isEmpty() ? QString() : " where (" + tipos.join(" or ") + ")";
    if (!empresa.isEmpty())
        condicao += (condicao.isEmpty() ? " where empresa=" : " and empresa=") + ColocarAspas(empresa);
    return condicao;
}

// Copies what the search needs from the registry entry, then adapts the copy in steps: group
// target, row values, and last the two special cases, which overwrite what the earlier steps
// produced.
ConsultaF3Pronta PrepararConsultaF3(const ConsultaF3Tabela& consulta, Dataset& linha)
{
    ConsultaF3Pronta p{consulta.alvo, "rede", consulta.colunas, consulta.retorno, consulta.condicao};
    // The group list is a separate target for each CodigoMaquina, reached through "tmp"; other
    // lookups keep "rede".
    if (consulta.alvo == EmpresaDoGrupo) {
        p.alvo += CodigoMaquina;
        p.conexao = "tmp";
    }
    // The row's values go in through the quoting helper: a quote typed in the row stays text.
    static const QRegularExpression marca(QStringLiteral("<([a-z_0-9]+)>"));
    QRegularExpressionMatch m;
    // Matches anew after each replacement, since the inserted value moves the offsets of what
    // follows. The pattern wants at least one lower-case letter, digit or underscore between the
    // brackets, so the operator in ativo<>'N' is left alone. A marker for a column the row lacks
    // is filled with quoted empty text.
    while ((m = marca.match(p.condicao)).hasMatch())
        p.condicao.replace(m.capturedStart(), m.capturedLength(),
                           ColocarAspas(TextoDaLinha(linha, m.captured(1))));
    const QString tabela = consulta.tabelas.value(0);
    // Replaces the condition instead of adding to it, because CondicaoProdutoKit returns a whole
    // where clause, company included.
    if (tabela == "kit" && consulta.coluna == "codigoproduto")
        p.condicao = CondicaoProdutoKit(TextoDaLinha(linha, "empresa"));
    if (tabela == "rateio" && consulta.coluna == "secundarioratiar") {
        // The destination accounts of the chosen result centre, when it has any.
        const QString principal = TextoDaLinha(linha, "principalratiar");
        Connection* rede = linha.connection();
        // The tests run left to right, so the query is sent only with a centre chosen and a
        // connection at hand; one row is enough to learn whether the centre has accounts. If a
        // test fails, the registered search of ccustos stands.
        if (!principal.isEmpty() && rede &&
            !rede->query("select 1 from prisec where principal=" + ColocarAspas(principal) + " limit 1")
                 .rows.empty()) {
            // Target, columns, returned column and condition have to change together, since the
            // last three name columns of the target.
            p.alvo = "prisec";
            p.colunas = {"secundario"};
            p.retorno = "secundario";
            p.condicao = " where principal=" + ColocarAspas(principal);
        }
    }
    return p;
}
