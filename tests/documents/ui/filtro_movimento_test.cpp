/*
 * Checks the SQL that narrows a documents list, the invoice state a document shows and the colours
 * of its grid rows. Plain tests run tables of input and expected output through the functions, and
 * the row's label or input in the failure message tells which one broke. Fixture tests insert rows
 * through db first, because their results are read back from stored data: a filter goes from
 * MontarFiltroMovimento through ConsultaMovimento to AbrirMovimento, and the rows are then read
 * from arq->Venda. SQL is compared as exact text, so a changed space or order of conditions fails
 * even when the query means the same.
 */
#include "movimento_fixture.h"

#include "documents/ui/estoque_saida.h"
#include "documents/ui/pintura_movimento.h"
#include "documents/filtro_movimento.h"
#include "documents/situacao_nota_movimento.h"
#include "documents/tipos_documento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

// Each panel field becomes its own condition (or the one item-level query), built with its
// description; typed texts reach SQL only quoted.
TEST(FiltroMovimento, EachFieldBuildsItsConditionAndDescription)
{
    struct Caso
    {
        const char* nome;
        std::function<void(CamposFiltroMovimento&)> preencher;
        // Item-level queries end with this value as venda.tipo, since they stand as whole
        // statements. The serial rows differ: there it picks the joined table, seriecp for "2" and
        // serievn for "1", and no type condition follows.
        const char* tipo;
        // condicao and consulta are alternatives: a row expects one of them and leaves the other
        // empty, and the invalid date in the last row expects neither.
        QString condicao, consulta, descricao;
    };
    // The distinct matters once items are joined: a document with three matching items would
    // otherwise be listed three times.
    const QString base = "select distinct venda.* from venda";
    // Items are tied to their document by empresa and numero together, as the number alone could
    // match another company's document. The text ends in "where " so that each row only appends
    // its own conditions.
    const QString itens = base + " inner join vendadet on vendadet.empresa=venda.empresa and "
                                 "vendadet.numero=venda.numero where ";
    // The first row shows the usual treatment of a typed text: " VN-1 " loses its outer spaces and
    // gains a trailing %, giving a prefix search. The machine and the record number are compared
    // for equality instead, and the quote in a'0 reaches SQL as a\'0.
    const Caso casos[] = {
        {"documento",
         [](auto& c) { c.documento = " VN-1 "; },
         "1",
         "venda.Numero like 'VN-1%'",
         {},
         "Documento: VN-1"},
        {"maquina", [](auto& c) { c.maquina = "a'0"; }, "1", "venda.maquina='a\\'0'", {}, "Máquina: a'0"},
        {"registro", [](auto& c) { c.recno = "12"; }, "1", "venda.recno='12'", {}, "Registro: 12"},
        {"datas",
         [](auto& c) {
             // Dates are typed day first and reach SQL year first: 01/02/2025 is 1 February and
             // becomes 2025-02-01. The description keeps the text as typed.
             c.inicio = "01/02/2025";
             c.fim = "28/02/2025";
         },
         "1",
         "venda.Data>='2025-02-01' and venda.Data<='2025-02-28'",
         {},
         "Data início: 01/02/2025; Data fim: 28/02/2025"},
        {"retorno",
         [](auto& c) {
             c.retornoInicio = "01/03/2025";
             c.retornoFim = "05/03/2025";
         },
         "1",
         "venda.Dataretorno>='2025-03-01' and venda.Dataretorno<='2025-03-05'",
         {},
         "Retorno início: 01/03/2025; Retorno fim: 05/03/2025"},
        {"vendedor e empresa",
         [](auto& c) {
             // The underscore is a LIKE wildcard and has to be escaped twice. The C++ literal
             // holds JO\\_% with two backslashes; the SQL string literal reduces them to one, and
             // LIKE then reads \_ as a plain underscore. Only the final % stays a wildcard.
             c.funcionario = "JO_";
             c.empresa = "LOJA";
         },
         "1",
         "venda.Vendedor like 'JO\\\\_%' and venda.Empresa like 'LOJA%'",
         {},
         "Funcionário: JO_; Empresa: LOJA"},
        {"usuario modelo natureza",
         [](auto& c) {
             c.operador = "ANA";
             c.modelo = "55";
             c.natureza = "5102";
         },
         "1",
         "venda.Operador like 'ANA%' and venda.modelo like '55%' and venda.natureza like '5102%'",
         {},
         "Nome Usuário: ANA; Modelo NF: 55; Natureza: 5102"},
        {"objeto", [](auto& c) { c.placa = "ABC"; }, "1", "venda.Placa like 'ABC%'", {}, "Objeto: ABC"},
        {"produto e descricao: vale a descricao",
         [](auto& c) {
             // With both fields filled, only the description reaches the query and P1 appears
             // nowhere in it, yet the text shown to the user names both fields.
             c.codigoProduto = "P1";
             c.descricaoProduto = "CANETA";
         },
         "1",
         {},
         itens + "vendadet.descricao like 'CANETA%' and venda.tipo='1'",
         "Código Interno Produto: P1; Descrição resumida: CANETA"},
        {"codigo de fabrica",
         [](auto& c) { c.codigoFabrica = "F'1"; },
         "2",
         {},
         itens + "vendadet.codigofornecedor='F\\'1' and venda.tipo='2'",
         "Código Fábrica Produto: F'1"},
        {"extra",
         [](auto& c) { c.extra2 = "AZUL"; },
         "1",
         {},
         base + " inner join vendadet on vendadet.extra2='AZUL' and vendadet.empresa=venda.empresa where "
                "venda.numero=vendadet.numero and (venda.maquina=vendadet.maquina or venda.maquina is null) "
                "and venda.tipo='1'",
         "extra2: AZUL"},
        {"devolucao de consignacao",
         [](auto& c) { c.dataDevolucaoConsignacao = "03/04/2025 10:20:30"; },
         "B",
         {},
         itens + "vendadet.TerminoServico='2025-04-03 10:20:30' and venda.tipo='B'",
         "Data Devolução Consignação: 03/04/2025 10:20:30"},
        {"serial da compra",
         [](auto& c) { c.serial = "SN1"; },
         "2",
         {},
         base + " inner join seriecp on venda.numero=seriecp.numero where seriecp.codigobarra='SN1'",
         "Serial da Compra: SN1"},
        {"serial da venda",
         [](auto& c) { c.serial = "SN1"; },
         "1",
         {},
         base + " inner join serievn on venda.numero=serievn.numero where serievn.codigobarra='SN1'",
         "Serial da Venda: SN1"},
        {"atividade do cliente potencial",
         [](auto& c) { c.atividadePotencial = "PAD"; },
         "3",
         {},
         base + " inner join clipot on venda.cliente=clipot.fantasia where clipot.atividade like 'PAD%' and "
                "venda.tipo='3'",
         "Atividade Cliente Potencial: PAD"},
        {"data invalida nao filtra", [](auto& c) { c.inicio = "  /  /    "; }, "1", {}, {}, {}},
    };
    for (const Caso& caso : casos) {
        // A fresh set of fields for each row, so that a value filled by one case cannot add a
        // condition to the next.
        CamposFiltroMovimento c;
        caso.preencher(c);
        const FiltroMovimento f = MontarFiltroMovimento(c, "venda", "vendadet", caso.tipo);
        EXPECT_EQ(f.condicao, caso.condicao) << caso.nome;
        EXPECT_EQ(f.consulta, caso.consulta) << caso.nome;
        EXPECT_EQ(f.descricao, caso.descricao) << caso.nome;
    }
}

// Cancelling the filter keeps every document for a user with the type's retroactive key (or a
// type that needs none), else those from today on.
TEST(FiltroMovimento, CancelledFilterFollowsTheTypesRetroactiveKey)
{
    const struct
    {
        const char* tipo;
        const char* chave;
    } chaves[] = {{"Venda", "vendaretroativo"},
                  {"Adesão", "osretroativo"},
                  {"Venda Consignada", "consignacaoretroativo"},
                  {"Frete / Remessa", "freteretroativo"},
                  {"Transferência Saída", "internosairetroativo"},
                  {"Devolução para Fornecedor", "devolucaofornecedorretroativo"},
                  {"Orçamento", ""},
                  {"Reserva", ""},
                  {"Pré-Pedido", ""}};
    for (const auto& c : chaves)
        EXPECT_EQ(ChaveRetroativaFiltro(QString::fromUtf8(c.tipo)), QString::fromUtf8(c.chave)) << c.tipo;
    // The day is passed in as text, so the result does not depend on the clock. Without the key,
    // 14/12/2026 becomes the lower bound 2026-12-14 on the table named in the first argument; with
    // it, the condition stays empty and nothing is cut off.
    EXPECT_EQ(FiltroCancelado("venda", false, "14/12/2026").condicao, "venda.Data>='2026-12-14'");
    EXPECT_TRUE(FiltroCancelado("os", true, "14/12/2026").condicao.isEmpty());
}

// The item-level filters over stored documents: the product, a serial of any type, a prospect's
// activity, an extra column.
TEST_F(MovimentoTest, ItemLevelFiltersListTheDocumentsHoldingTheItem)
{
    // Sales and a purchase share this table and differ only by tipo, so a query that forgot the
    // type would list CP-1 among the sales.
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VN-1','1','ANA','2025-01-01'),('LOJA','VN-2','1','BIA','2025-01-02'),"
             "('LOJA','CP-1','2','FORN','2025-01-03')");
    // CP-1 holds the same product as VN-1 on purpose: the search for P1 under type 1 must give
    // VN-1 alone.
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,extra1,qtde) values "
             "('LOJA','VN-1','P1','CANETA AZUL','X',1),('LOJA','VN-2','P2','LAPIS','Y',1),"
             "('LOJA','CP-1','P1','CANETA AZUL','X',1)");
    db->exec("insert into seriecp (numero,codigobarra,empresa) values ('CP-1','SN9','LOJA')");
    // Service orders live in their own table and reach the prospect's activity by name, os.cliente
    // matching clipot.fantasia, so the two names must be spelled alike.
    db->exec("insert into os (empresa,numero,tipo,cliente,data) values "
             "('LOJA','OR-1','3','PADARIA BOA','2025-01-01'),('LOJA','OR-2','3','OFICINA','2025-01-01')");
    db->exec("insert into clipot (fantasia,atividade) values ('PADARIA "
             "BOA','PANIFICACAO'),('OFICINA','MECANICA')");
    // Runs one filter the whole way to stored rows and returns the document numbers joined by
    // commas. No match gives an empty string, and with several matches their order would count
    // too.
    auto listar = [&](const QString& tabela, const QString& detalhe, const QString& tipo,
                      const std::function<void(CamposFiltroMovimento&)>& preencher) {
        CamposFiltroMovimento c;
        preencher(c);
        const FiltroMovimento f = MontarFiltroMovimento(c, tabela, detalhe, tipo);
        arq->AbrirMovimento(ConsultaMovimento(f, tabela, tipo, {}, "numero", false, 0));
        QStringList numeros;
        for (arq->Venda.first(); !arq->Venda.eof(); arq->Venda.next())
            numeros << arq->Venda.fieldByName("numero").asString();
        return numeros.join(",");
    };
    EXPECT_EQ(listar("venda", "vendadet", "1", [](auto& c) { c.codigoProduto = "P1"; }), "VN-1");
    // A typed percent sign must not act as a wildcard and list everything; no inserted item holds
    // that character, so the list is empty.
    EXPECT_EQ(listar("venda", "vendadet", "1", [](auto& c) { c.descricaoDetalhada = "%"; }), "");
    EXPECT_EQ(listar("venda", "vendadet", "1", [](auto& c) { c.extra1 = "Y"; }), "VN-2");
    EXPECT_EQ(listar("venda", "vendadet", "1",
                     [](auto& c) {
                         // "P" fits both P1 and P2, so both sales qualify by their items; "B" then
                         // leaves only BIA's. A condition on the document has to survive next to
                         // the item-level query.
                         c.codigoProduto = "P";
                         c.cliFor = "B";
                     }),
              "VN-2");
    // A purchase serial finds its document whatever type the list shows.
    EXPECT_EQ(listar("venda", "vendadet", "2", [](auto& c) { c.serial = "SN9"; }), "CP-1");
    EXPECT_EQ(listar("os", "osdet", "3", [](auto& c) { c.atividadePotencial = "PANI"; }), "OR-1");
}

// The invoice glyph of a document: the status of its invoice row, or a service order's own
// number and protocol.
TEST(SituacaoNota, StatusTextDecidesTheGlyph)
{
    // The samples have the form text(code), and the parentheses may be empty. A rejection counts
    // as pending, and both DPEC and FSDA count as contingency.
    const struct
    {
        const char* status;
        SituacaoNota esperada;
    } casos[] = {{"", SituacaoNota::Nenhuma},
                 {"Autorizado o uso(100)", SituacaoNota::Autorizada},
                 {"PENDENTE(x)", SituacaoNota::Pendente},
                 {"Emitida em DPEC()", SituacaoNota::Contingencia},
                 {"FSDA()", SituacaoNota::Contingencia},
                 {"Rejeicao 539()", SituacaoNota::Pendente},
                 {"CANCELADA()", SituacaoNota::Cancelada}};
    for (const auto& c : casos)
        EXPECT_EQ(SituacaoPelaDanfe(c.status), c.esperada) << c.status;
}

TEST_F(MovimentoTest, InvoiceStateOfADocumentComesFromItsRows)
{
    // VN-2 has no authorization code, so its state has to come from the danfe text alone.
    db->exec("insert into danfe (empresa,numero,danfe,autorizacao) values ('LOJA','VN-1','Autorizado','100'),"
             "('LOJA','VN-2','DPEC','')");
    // One order has only a note number, one only a protocol and one neither, so each column's
    // effect shows on its own.
    db->exec("insert into os (empresa,numero,tipo,nf,protocolo) values ('LOJA','OS-1','0','15',''),"
             "('LOJA','OS-2','0','','1234'),('LOJA','OS-3','0','','')");
    EXPECT_EQ(SituacaoNotaDocumento("LOJA", "VN-1", "10"), SituacaoNota::Autorizada);
    EXPECT_EQ(SituacaoNotaDocumento("LOJA", "VN-2", "11"), SituacaoNota::Contingencia);
    // The same document was authorized two lines above: with an empty third argument its danfe row
    // does not count.
    EXPECT_EQ(SituacaoNotaDocumento("LOJA", "VN-1", ""), SituacaoNota::Nenhuma);
    // The number exists, but under LOJA; a document is found by company and number together.
    EXPECT_EQ(SituacaoNotaDocumento("FILIAL", "VN-1", "10"), SituacaoNota::Nenhuma);
    // For service orders the note number decides for authorized, while a protocol without a
    // number, as in OS-2, means still pending.
    EXPECT_EQ(SituacaoNotaDocumento("LOJA", "OS-1", ""), SituacaoNota::Autorizada);
    EXPECT_EQ(SituacaoNotaDocumento("LOJA", "OS-2", ""), SituacaoNota::Pendente);
    EXPECT_EQ(SituacaoNotaDocumento("LOJA", "OS-3", ""), SituacaoNota::Nenhuma);
}

// The painting of both grids, a later rule over an earlier one.
TEST(PinturaMovimento, RowsArePaintedByTheirState)
{
    const QColor prata(192, 192, 192);
    const struct
    {
        const char* nome;
        // Designated initializers must follow the order in which LinhaItem declares its fields, so
        // reordering that struct breaks these rows. Fields not named keep their defaults.
        LinhaItem linha;
        // An empty {} is an invalid QColor and means that no rule painted the cell, which differs
        // from black on white. Partly shipped, 1 of 2, expects that; 2 of 2 turns green.
        QColor fonte, fundo;
        bool riscado;
    } itens[] = {
        {"sem estado", {}, {}, {}, false},
        {"removido", {.tipo = "R"}, Qt::red, Qt::white, true},
        {"convertido M", {.converte = "M"}, Qt::red, Qt::white, false},
        {"convertido S", {.converte = "S"}, Qt::blue, Qt::white, false},
        {"troca", {.detalhada = "CANETA [Troca]"}, Qt::black, Qt::cyan, false},
        {"cancelado em parte", {.qtdCancelado = "1.000"}, Qt::black, Qt::cyan, false},
        {"expedido por inteiro",
         {.entregue = "2", .qtde = "2", .expedicao = true},
         Qt::white,
         Qt::green,
         false},
        {"expedido em parte", {.entregue = "1", .qtde = "2", .expedicao = true}, {}, {}, false},
        {"G sobre troca", {.converte = "G", .detalhada = "[Troca]"}, Qt::green, Qt::white, false},
        {"historico", {.converte = "S", .historico = true}, Qt::black, prata, false},
        {"focada sobre somente leitura",
         {.focada = true, .somenteLeitura = true},
         Qt::black,
         Qt::yellow,
         false},
    };
    // The pairs of states fix the order of the rules. "[Troca]" alone gives black on cyan, but
    // with converte "G" the row turns green on white; history wins over "S", and focus wins over
    // read-only.
    for (const auto& c : itens) {
        const PinturaCelula p = PinturaItem(c.linha);
        EXPECT_EQ(p.fonte, c.fonte) << c.nome;
        EXPECT_EQ(p.fundo, c.fundo) << c.nome;
        EXPECT_EQ(p.riscado, c.riscado) << c.nome;
    }
    const struct
    {
        const char* nome;
        // Here read-only wins over focus, the reverse of the item grid, so the two orders must not
        // be merged into one. Focus still covers the blue of a pending shipment.
        LinhaDocumento linha;
        QColor fonte, fundo;
    } documentos[] = {
        {"comum", {}, {}, {}},
        {"expedicao pendente", {.expedicao = true, .serie = ""}, Qt::blue, Qt::white},
        {"expedicao pronta", {.expedicao = true, .serie = "OK"}, {}, {}},
        {"focada", {.expedicao = true, .focada = true}, Qt::black, Qt::yellow},
        {"somente leitura sobre focada", {.focada = true, .somenteLeitura = true}, Qt::black, prata},
    };
    for (const auto& c : documentos) {
        const PinturaCelula p = PinturaDocumento(c.linha);
        EXPECT_EQ(p.fonte, c.fonte) << c.nome;
        EXPECT_EQ(p.fundo, c.fundo) << c.nome;
    }
    // The receivables band, today 10/05/2024: later rules win.
    const QDate hoje(2024, 5, 10);
    const struct
    {
        const char* nome;
        // Each row carries its own hoje, so the due date is compared with a fixed day: 9 May is
        // overdue and red, 11 May is still to come and green.
        LinhaRecPag linha;
        QColor fonte, fundo;
    } parcelas[] = {
        {"vence hoje", {.vencimento = hoje, .hoje = hoje, .tipo = "2"}, Qt::black, Qt::white},
        {"vencida", {.vencimento = hoje.addDays(-1), .hoje = hoje, .tipo = "2"}, Qt::red, Qt::white},
        {"a vencer",
         {.vencimento = hoje.addDays(1), .hoje = hoje, .tipo = "2"},
         QColor(0, 128, 0),
         Qt::white},
        {"historico", {.historico = true, .vencimento = hoje, .hoje = hoje}, Qt::black, prata},
        {"paga e vencida",
         {.vencimento = hoje.addDays(-9), .hoje = hoje, .pago = true, .tipo = "4"},
         Qt::blue,
         Qt::white},
        {"nao recebida", {.vencimento = hoje.addDays(-9), .hoje = hoje, .tipo = "8"}, Qt::white, Qt::black},
        {"tipo zero", {.vencimento = hoje.addDays(1), .hoje = hoje, .tipo = "0"}, Qt::magenta, Qt::white},
        {"marcada",
         {.vencimento = hoje.addDays(-1), .hoje = hoje, .tipo = "4", .marcada = true},
         Qt::black,
         Qt::yellow},
        {"pagar marcada nao pinta",
         {.vencimento = hoje.addDays(-1), .hoje = hoje, .tipo = "1", .marcada = true},
         Qt::red,
         Qt::white},
        {"focada", {.hoje = hoje, .tipo = "8", .focada = true}, Qt::black, Qt::yellow},
    };
    // Several rows are overdue and would be red if nothing later applied: payment turns type "4"
    // blue, type "8" turns white on black, and a mark turns type "4" yellow. The mark does nothing
    // for type "1", which stays red.
    for (const auto& c : parcelas) {
        const PinturaCelula p = PinturaRecPag(c.linha);
        EXPECT_EQ(p.fonte, c.fonte) << c.nome;
        EXPECT_EQ(p.fundo, c.fundo) << c.nome;
    }
}
