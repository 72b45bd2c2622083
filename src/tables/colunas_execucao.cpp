/*
 * Supplies the column layout of certain tables, found by table name, and merges it into a table
 * description. ColunasExecucaoDe builds the layout afresh on each call, because some captions and
 * the visibility of some columns depend on session state and configuration at that moment.
 * ComColunasExecucao puts the layout's columns and hide list ahead of those the description
 * already has. ColunasVisiveis compares such names with lowered field names, so entries in the
 * column and hide lists have to be written in lower case.
 */
#include "tables/colunas_execucao.h"

#include "core/config/config_flags.h"
#include "core/documents/escolha_preco.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

namespace {

using R = RegraEntrada;

} // namespace

// The first branch that matches the lowered name returns a whole layout by value. Members are
// filled by position: read columns, settings and hidden columns of the main list, then the same
// three for the detail. A branch that stops after three leaves the detail members empty.
std::optional<ColunasExecucao> ColunasExecucaoDe(const QString& tabelaDada)
{
    const QString tabela = tabelaDada.toLower();
    // The shown apelidovendedor, nomecliente and nomeocorrencia are not in the read list;
    // id_vendedor, id_cliente and id_ocorrencia are, and stay hidden. An id must not be dropped
    // from the query just because the grid does not show it.
    if (tabela == "ocorreuhst")
        return ColunasExecucao{
            {"recno", "Empresa", "Documento", "Tipo", "DataHoraContato", "Contato", "Observacao",
             "id_cliente", "id_ocorrencia", "id_vendedor"},
            {{.nome = "apelidovendedor", .legenda = "Vendedor", .largura = 20, .posicao = 0},
             {.nome = "empresa", .legenda = "Empresa", .largura = 15, .posicao = 1},
             {.nome = "documento", .legenda = "Documento", .largura = 20, .posicao = 2},
             {.nome = "nomecliente", .legenda = "Cliente", .largura = 20, .posicao = 3},
             {.nome = "datahoracontato",
              .legenda = "Data hora",
              .largura = 20,
              .formato = "dd/mm/yyyy hh:mm",
              .posicao = 4},
             {.nome = "contato", .legenda = "Contato", .largura = 20, .posicao = 5},
             {.nome = "nomeocorrencia", .legenda = "Ocorrência", .largura = 25, .posicao = 6}},
            {"recno", "id_cliente", "id_ocorrencia", "id_vendedor", "observacao", "tipo"}};
    // The read list spells id_Usuario and the hide list id_usuario: field names are lowered before
    // the test, so only the lower-case form hides the column. The pattern of valor has three
    // decimals, so 1234,5 appears as 1.234,500.
    if (tabela == "eqpt")
        return ColunasExecucao{
            {"recno", "id_setor", "id_Usuario", "identificacao", "Tipo", "descricao", "Valor"},
            {{.nome = "inclusaousuario",
              .legenda = "Inclusão",
              .largura = 20,
              .somenteLeitura = true,
              .posicao = 0},
             {.nome = "nomesetor", .legenda = "Setor [F3]", .largura = 20, .posicao = 1},
             {.nome = "apelidousuario",
              .legenda = "Responsável",
              .largura = 20,
              .somenteLeitura = true,
              .posicao = 2},
             {.nome = "tipo", .legenda = "Tipo", .largura = 20, .regra = R::PriMaiuscula, .posicao = 3},
             {.nome = "identificacao", .legenda = "Identificação", .largura = 15, .posicao = 4},
             {.nome = "valor", .legenda = SimboloMoeda + " Valor", .formato = "#,##0.000", .posicao = 5}},
            {"recno", "id_setor", "id_usuario", "descricao"}};
    // The gap between positions 1 and 3 is harmless. With the fields in read order, the three
    // placements give datacriacao, nomepesquisa, recno, tipo, id_criador, and hiding recno and
    // id_criador leaves the rest in order. The detail hides id_pergunta and pergunta, so of the
    // columns it reads only recno is shown.
    if (tabela == "pesquisaper")
        return ColunasExecucao{
            {"recno", "id_criador", "datacriacao", "nomepesquisa", "tipo"},
            {{.nome = "datacriacao",
              .legenda = "Data Criação",
              .largura = 10,
              .somenteLeitura = true,
              .formato = "dd/mm/yyyy",
              .posicao = 0},
             {.nome = "nomepesquisa", .legenda = "Nome da Pesquisa", .largura = 50, .posicao = 1},
             {.nome = "tipo", .legenda = "Tipo", .largura = 14, .regra = R::ExigePickup, .posicao = 3}},
            {"recno", "id_criador"},
            {"recno", "id_pergunta", "pergunta"},
            {{.nome = "recno", .legenda = "Registro", .somenteLeitura = true, .posicao = 0}},
            {"id_pergunta", "pergunta"}};
    // Master and detail share empresa and codigoproduto: the master shows them, the detail reads
    // and hides them. The reverse holds for codigo, qtde, empresabaixa, precocusto and
    // perdapercentual.
    if (tabela == "kitprima") {
        // Height and width of a material only where production measures its products.
        const QString modulo = EstadoVariaveis().NomeModulo.toUpper();
        // Both parts must hold: the flag has no effect in another module, and the module alone is
        // not enough.
        const bool medidas = (modulo == "PRODUCAO" || modulo == "NIVARO AEROVO PRODUCAO") &&
                             ConfigAtiva("producaoprodutoscomprimento");
        // Altura and Largura are read whatever medidas says; only oculta changes, so the query and
        // the positions stay the same. The price captions are asked of NomePreco on every call, so
        // keeping this layout in a static would freeze them.
        ColunasExecucao c{
            {"recno", "empresa", "codigoproduto", "codigo", "qtde", "empresabaixa", "precocusto",
             "perdapercentual"},
            {{.nome = "empresa", .legenda = "Empresa [F3]", .largura = 10, .posicao = 0},
             {.nome = "codigoproduto",
              .legenda = "Código Prod/Serv [F3]",
              .largura = 15,
              .regra = R::Maiusculas,
              .posicao = 1},
             {.nome = "descricaovirtual",
              .legenda = "Descrição",
              .largura = 25,
              .regra = R::BrancoNao,
              .posicao = 2},
             {.nome = "custo",
              .legenda = "Custo",
              .largura = 8,
              .somenteLeitura = true,
              .formato = "#,##0.00",
              .posicao = 3},
             {.nome = "precovenda",
              .legenda = NomePreco(1),
              .largura = 6,
              .somenteLeitura = true,
              .posicao = 4},
             {.nome = "precopromocao",
              .legenda = NomePreco(2),
              .largura = 6,
              .somenteLeitura = true,
              .posicao = 5},
             {.nome = "precorevenda",
              .legenda = NomePreco(3),
              .largura = 5,
              .somenteLeitura = true,
              .posicao = 6}},
            {"recno", "codigo", "qtde", "empresabaixa", "precocusto", "perdapercentual"},
            {"recno", "empresabaixa", "codigo", "qtde", "Altura", "Largura", "precocusto", "perdapercentual",
             "empresa", "codigoproduto"},
            {{.nome = "empresabaixa", .legenda = "Empresa Baixa [F3]", .largura = 15, .posicao = 0},
             {.nome = "codigo", .legenda = "Código Mat Prima [F3]", .largura = 15, .posicao = 1},
             {.nome = "descricaorelacionada",
              .legenda = "Descrição",
              .largura = 17,
              .somenteLeitura = true,
              .posicao = 2},
             {.nome = "qtde", .legenda = "Qtde", .largura = 6, .posicao = 3, .esquerda = true},
             {.nome = "altura", .legenda = "Altura", .largura = 10, .oculta = !medidas, .posicao = 4},
             {.nome = "largura", .legenda = "Largura", .largura = 10, .oculta = !medidas, .posicao = 5},
             {.nome = "precocusto", .legenda = "R$ Custo", .largura = 5, .formato = "#,##0.00", .posicao = 6},
             {.nome = "custoestoque",
              .legenda = "R$ Estoque",
              .largura = 10,
              .somenteLeitura = true,
              .formato = "#,##0.00",
              .posicao = 7},
             {.nome = "totalcusto",
              .legenda = "Tot custo",
              .largura = 10,
              .somenteLeitura = true,
              .formato = "#,##0.00",
              .posicao = 8},
             {.nome = "perdapercentual", .legenda = "% Perda", .largura = 10, .posicao = 9}},
            {"recno", "empresa", "codigoproduto"}};
        return c;
    }
    // The detail reads empresa and tabelacodigo again and hides them, so the values it shares with
    // the master stay in the row. precocusto and descricaoestoque are shown there without being in
    // the read list, and both are read-only.
    if (tabela == "estoquepreco")
        return ColunasExecucao{
            {"recno", "empresa", "tabelacodigo", "descricao", "ajustepercentual", "codigo", "preco",
             "margemlucro"},
            {{.nome = "empresa",
              .legenda = "Empresa [F3]",
              .largura = 10,
              .regra = R::PriMaiuscula,
              .posicao = 0},
             {.nome = "tabelacodigo",
              .legenda = "Código tabela",
              .largura = 1,
              .somenteLeitura = true,
              .posicao = 1},
             {.nome = "descricao", .legenda = "Descrição", .largura = 15, .posicao = 2},
             {.nome = "ajustepercentual",
              .legenda = "% ajuste",
              .largura = 1,
              .formato = "#,##0.00",
              .posicao = 3}},
            {"recno", "margemlucro", "preco", "codigo"},
            {"recno", "empresa", "codigo", "preco", "menorpreco", "margemlucro", "tabelacodigo"},
            {{.nome = "codigo", .legenda = "Código [F3]", .largura = 10, .posicao = 0},
             {.nome = "preco", .legenda = "Preço", .largura = 10, .formato = "#,##0.00", .posicao = 1},
             {.nome = "menorpreco",
              .legenda = "Menor preço",
              .largura = 10,
              .formato = "#,##0.00",
              .posicao = 2},
             {.nome = "margemlucro",
              .legenda = "Margem Lucro %",
              .largura = 10,
              .formato = "#,##0.00",
              .posicao = 3},
             {.nome = "precocusto",
              .legenda = "Preço custo",
              .largura = 10,
              .somenteLeitura = true,
              .formato = "#,##0.00",
              .posicao = 4},
             {.nome = "descricaoestoque",
              .legenda = "Descrição",
              .largura = 50,
              .somenteLeitura = true,
              .posicao = 5}},
            {"recno", "empresa", "tabelacodigo"}};
    // Each name picked with F3 has a hidden id beside it. The lookups registered for
    // nomedepartamento, nomeresponsavel and nomesubstituto return recno and name id_departamento,
    // id_responsavel and id_substituto as destination, so these ids must remain in the read list.
    if (tabela == "setor")
        return ColunasExecucao{
            {"recno", "id_departamento", "id_Responsavel", "id_substituto", "descricao", "telefones",
             "missao"},
            {{.nome = "descricao",
              .legenda = "Descrição",
              .largura = 20,
              .regra = R::PriMaiuscula,
              .posicao = 0},
             {.nome = "telefones", .legenda = "Telefone", .largura = 20, .posicao = 1},
             {.nome = "nomedepartamento", .legenda = "Departamento [F3]", .largura = 20, .posicao = 2},
             {.nome = "nomeresponsavel", .legenda = "Responsável [F3]", .largura = 20, .posicao = 3},
             {.nome = "nomesubstituto", .legenda = "Substituto [F3]", .largura = 20, .posicao = 4}},
            {"id_departamento", "id_responsavel", "id_substituto", "recno", "missao"}};
    // The detail pairs names with ids as setor does: atividade, maquina and operador go with
    // id_prodativ, id_maquina and id_operador, the destinations of the "detalhe kitprocesso"
    // lookups. In the master, descricaovirtual and custototal are shown but not in the read list.
    if (tabela == "kitprocesso")
        return ColunasExecucao{
            {"recno", "empresa", "codigoproduto"},
            {{.nome = "empresa", .legenda = "Empresa [F3]", .largura = 10, .posicao = 0},
             {.nome = "codigoproduto",
              .legenda = "Código Prod/Serv [F3]",
              .largura = 15,
              .regra = R::Maiusculas,
              .posicao = 1},
             {.nome = "descricaovirtual",
              .legenda = "Descrição",
              .largura = 35,
              .regra = R::BrancoNao,
              .posicao = 2},
             {.nome = "custototal",
              .legenda = "Custo total",
              .largura = 5,
              .somenteLeitura = true,
              .formato = "#,##0.00",
              .posicao = 3}},
            {"recno"},
            {"recno", "empresa", "codigoproduto", "id_prodativ", "id_maquina", "id_operador", "qtde",
             "custo"},
            {{.nome = "qtde", .legenda = "Qtde", .largura = 5, .posicao = 0},
             {.nome = "atividade", .legenda = "Atividade [F3]", .largura = 20, .posicao = 1},
             {.nome = "maquina", .legenda = "Máquina [F3]", .largura = 20, .posicao = 2},
             {.nome = "operador", .legenda = "Operador [F3]", .largura = 20, .posicao = 3},
             {.nome = "custo", .legenda = "R$ Custo", .largura = 10, .formato = "#,##0.00", .posicao = 4}},
            {"recno", "empresa", "codigoproduto", "id_prodativ", "id_maquina", "id_operador"}};
    // codigo and cfop carry R::UseF3 and have F3 lookups of their own. qtderelacionada and unidade
    // are read but neither listed nor hidden, so ColunasVisiveis keeps them after the placed
    // columns, under their field names, unless the description admits listed columns only.
    if (tabela == "codorigfornec")
        return ColunasExecucao{
            {"recno", "empresa", "qtderelacionada", "unidade", "codigo", "codigobarra", "descricaofornec",
             "cst", "cfop", "fornecedor", "ncm"},
            {{.nome = "fornecedor",
              .legenda = "Cnpj fornecedor xml",
              .largura = 15,
              .somenteLeitura = true,
              .posicao = 0},
             {.nome = "codigobarra",
              .legenda = "Código fornecedor xml",
              .largura = 15,
              .somenteLeitura = true,
              .posicao = 1},
             {.nome = "descricaofornec",
              .legenda = "Descrição xml",
              .largura = 30,
              .somenteLeitura = true,
              .posicao = 2},
             {.nome = "empresa", .legenda = "Empresa", .largura = 10, .somenteLeitura = true, .posicao = 3},
             {.nome = "codigo",
              .legenda = "Código Interno [ F3 ]",
              .largura = 15,
              .regra = R::UseF3,
              .posicao = 4},
             {.nome = "cfop", .legenda = "Natureza [ F3 ]", .largura = 10, .regra = R::UseF3, .posicao = 5},
             {.nome = "cst", .legenda = "Situação tributária", .largura = 10, .posicao = 6},
             {.nome = "ncm", .legenda = "NCM", .largura = 15, .posicao = 7},
             {.nome = "descricaoproduto",
              .legenda = "Descrição",
              .largura = 15,
              .somenteLeitura = true,
              .posicao = 8}},
            {"recno"}};
    // No layout is not the same as an empty one: ComColunasExecucao then returns the description
    // unchanged.
    return std::nullopt;
}

// Works on a copy, so the caller's description does not change. Only the three main-list members
// are merged here; the detail members are to be had from ColunasExecucaoDe.
DescricaoTabela ComColunasExecucao(const DescricaoTabela& descricao)
{
    DescricaoTabela d = descricao;
    const std::optional<ColunasExecucao> c = ColunasExecucaoDe(descricao.tabela);
    // A description with fixed columns of its own is returned whole: not even captions or hidden
    // columns are merged into it.
    if (!c || !descricao.colunasFixas.isEmpty())
        return d;
    d.colunasFixas = c->dados;
    // The table's settings first; the editor's own come after and win.
    std::vector<ColunaTabela> colunas = c->colunas;
    // ColunasVisiveis goes through the entries in sequence, so the last non-empty caption and the
    // last non-negative position apply: a table entry "Contato" at 5 followed by an editor entry
    // "Pessoa" at 0 shows "Pessoa" at 0. Hiding differs, as one entry with oculta is enough and a
    // later one cannot undo it.
    colunas.insert(colunas.end(), descricao.colunas.begin(), descricao.colunas.end());
    d.colunas = colunas;
    // The hide lists add up: an editor can hide more columns but not bring back one the table
    // hides. A name in both lists does no harm, as only its presence is tested.
    d.ocultas = c->ocultas + descricao.ocultas;
    return d;
}
