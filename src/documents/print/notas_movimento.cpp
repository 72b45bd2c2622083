// The sheet notes of the documents screen: the half-sheet notes, the simple A4 family (the
// printing area's simple note), the A4 note with image for the tablet, the rental and
// related-unit notes, the new-model quote and the complete invoice.

#include "core/business/cabecalho_empresa.h"
#include "core/business/cartao.h"
#include "core/business/dinheiro.h"
#include "core/business/dolar.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"
#include "documents/estoque_arq.h"
#include "documents/print/folha_movimento.h"
#include "documents/print/layouts_movimento.h"
#include "documents/print/notas_folha.h"
#include "printing/ui/nota_simples_a4.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/report_dispatch.h"
#include "schema/table_registry.h"

#include <QDateTime>
#include <QDir>
#include <QTime>

namespace {

// Shorthand used all through the notes; what comes back for a closed dataset or a missing column
// is whatever TextoCampo decides.
QString Campo(Dataset& ds, const char* nome) { return TextoCampo(ds, nome); }
// Zero stands for "no value" here: a closed dataset, an empty one and a column the query does not
// have all give 0, so callers can read optional columns such as frete without testing first.
double Valor(Dataset& ds, const char* nome)
{
    const Field* f = ds.active() && !ds.isEmpty() ? ds.findField(nome) : nullptr;
    return f ? f->asFloat() : 0;
}
// Money text has two decimals in all cases; precisao is only passed on to TextoFixo, and the A5
// payment lines ask for 9 instead of 10.
QString TextoDinheiro(double v, int precisao = 10) { return TextoFixo(v, 2, precisao); }

// The digits are read as one integer, so punctuation does not matter and a number made only of
// zeros counts as blank: "000.000.000-00" gives 0 and false. Empty text fails the conversion and
// is false too.
bool CpfPreenchido(const QString& cpf)
{
    bool ok = false;
    // The conversion stands on the left of the && because it is what sets ok; the flag may be read
    // only after it.
    return TirarEspacos(SomenteNumeros(cpf)).toLongLong(&ok) != 0 && ok;
}

// The types whose party is a customer on the A5 notes; every other type reads a supplier.
bool TipoClienteA5(const QString& tipo)
{
    static const QStringList tipos = {"Venda",           "Cancelada",         "Venda Consignada",
                                      "Locação",         "Devolução do Cliente", "Devolução Venda Consignada",
                                      "Orçamento",       "Pré-Pedido",        "Nova Versão",
                                      "Saída Interna",   "Transferência Saída", "Perdas",
                                      "Ordem de Serviço", "Adesão",           "Pedido Cliente",
                                      "Desenvolvimento"};
    // The match is exact, accents and capitals included, so a type name that is new or spelled
    // differently is treated as a supplier's.
    return tipos.contains(tipo);
}

// CarregarEmpresa writes straight into the sheet through these pointers, so the sheet must outlive
// the call. A caller that wants other texts in mensagem or dados has to set them after this call,
// as the complete invoice does.
void Empresa(FolhaMovimento& f, const QString& empresa)
{
    AlvosCabecalhoEmpresa alvos;
    alvos.nome = &f.empresa;
    alvos.mensagem = &f.mensagem;
    alvos.dados = &f.dados;
    alvos.logo = &f.logo;
    CarregarEmpresa(empresa, alvos);
}

// What a layout prints of its party beyond the common rows.
struct OpcoesParte
{
    bool soCgc = false;      // the supplier of the half-sheet notes is told by its CNPJ alone
    bool referencia = false; // a customer's address line closes with its reference point
    bool fatura = false;     // the invoice's block: state, fax and municipal registration too
};

// The party's rows: name, legal name, tax number, address and phones of the registry row.
QStringList LinhasParte(Dataset& p, const QString& nomeDocumento, const OpcoesParte& o = {})
{
    // A party that is not registered does not stop the note: it prints the name kept in the
    // document and nothing else.
    if (!p.active() || p.isEmpty())
        return {"Nome: " + nomeDocumento};
    // In Angola the tax number takes the configured label, the post code is "C.P." and there are
    // no state or municipal registrations.
    const bool angola = Pais == "ANGOLA";
    // The trade name comes from the registry, with the document's own name in its place when it is
    // blank.
    QStringList l{"Nome: " + PrimeiroNaoVazio(Campo(p, "fantasia"), nomeDocumento) + "   R.Social: " + Campo(p, "nome")};
    // One tax number is printed: the CPF when it has a digit other than zero and soCgc is off,
    // otherwise the CNPJ from cgc. A customer with CPF "000.000.000-00" is therefore shown by the
    // CNPJ.
    l << (angola ? PrimeiroNaoVazio(Settings().text("AngolaNif"), "NIF") + ": " : QString("CPF/CNPJ: ")) +
             (!o.soCgc && CpfPreenchido(Campo(p, "cpf")) ? Campo(p, "cpf") : Campo(p, "cgc")) +
             (angola ? QString() : "   IE: " + Campo(p, "inscricaoestadual"));
    // The text is trimmed first so that a reference made only of spaces adds nothing to the
    // address line.
    const QString referencia = o.referencia ? Campo(p, "referencia").trimmed() : QString();
    l << "Endereço: " + Campo(p, "endereco") + "," + Campo(p, "numero") + " - " + Campo(p, "bairro") + " - " +
             Campo(p, "cidade") + (o.fatura ? " - " + Campo(p, "uf") : QString()) +
             (referencia.isEmpty() ? QString() : " " + referencia) + (angola ? "   C.P. " : "   CEP: ") +
             Campo(p, "cep");
    l << "Fone: " + Campo(p, "foneresidencial") + " / " + Campo(p, "fonecomercial") +
             (o.fatura ? "   Fax: " + Campo(p, "fax") : QString());
    if (o.fatura && !angola)
        l << "Inscrição Municipal: " + Campo(p, "inscricaomunicipal");
    return l;
}

// The trade name is the key, quoted by ColocarAspas, while the table name goes into the SQL as it
// is and must stay a fixed name, as in the calls below. No match gives an empty dataset, which
// LinhasParte accepts. The caller owns the result and must keep it until the rows are built.
std::unique_ptr<Dataset> AbrirParte(const QString& tabela, const QString& nome)
{
    auto ds = std::make_unique<Dataset>(ConexaoRede());
    AbrirSql(*ds, ConexaoRede(), "select * from " + tabela + " where fantasia=" + ColocarAspas(nome));
    return ds;
}

// The payments memo of the A5 notes: receivables of the document's company whose number is the
// document's (or its fiscal note's), of the side the type posts.
QStringList PagamentosA5(TEstoqueArq& arq)
{
    Dataset& v = arq.Venda;
    Dataset& rp = arq.RecPag;
    const QString empresa = Campo(v, "empresa"), numero = Campo(v, "Numero"), nf = Campo(v, "nf");
    const QString tipo = arq.TipoAtual;
    QStringList l;
    if (!rp.active())
        return l;
    for (rp.first(); !rp.eof(); rp.next()) {
        // The walk ends, rather than skips, at the first receivable of another company or another
        // document. It relies on the document's own rows standing together at the start of the
        // dataset; a different ordering would cut the list short.
        if (Campo(rp, "empresa") != empresa)
            break;
        const QString doc = Campo(rp, "Documento");
        // A receivable belongs to the document when its number contains the document's number, or
        // contains the fiscal note followed by "-F" without starting with "VN". With fiscal note
        // 123, "123-F1" is taken, while "VN123-F1" is not taken on that ground.
        if (!doc.contains(numero) &&
            !(!nf.isEmpty() && doc.contains(nf + "-F") && !doc.startsWith("VN")))
            break;
        const QString t = Campo(rp, "tipo");
        // The type code picks the side: 1, 5 and 6 take receivables of kind 2 or 4, codes 2 and 4
        // take kinds 1 or 3, and 0, 3, 7, 8, 9 and D take whatever kind is there. The isEmpty test
        // is needed because contains() is true for an empty text.
        const bool tomada = (QString("156").contains(tipo) && !tipo.isEmpty() && (t == "2" || t == "4")) ||
                            ((tipo == "2" || tipo == "4") && (t == "1" || t == "3")) ||
                            QStringList{"0", "3", "7", "8", "9", "D"}.contains(tipo);
        // A row of the other side is only skipped, unlike the mismatches above, since later rows
        // may still belong to this document.
        if (!tomada)
            continue;
        const QString forma = Campo(rp, "formapagamento");
        const double previsto = TaxaAdministracao(forma, "R", Campo(rp, "recno"), Valor(rp, "VALORPREVISTO"), rp.sql());
        // An amount received above zero is what makes the payment a settled one; otherwise it is
        // listed as still to fall due, without payment date or paid amount.
        if (Valor(rp, "VALORREAL") > 0) {
            // For a card the paid figure repeats the expected one as TaxaAdministracao returned
            // it. If that call gives 97 for a card payment recorded as 100, both figures on the
            // line read 97.
            const double real = forma.contains("CARTÃO") ? previsto : Valor(rp, "VALORREAL");
            l << "Pag Efetivado :" + doc + "  Venc:" + Campo(rp, "DATAVENCIMENTO") + "  " + SimboloMoeda + ":" +
                     TextoDinheiro(previsto, 9) + "  Pago:" + Campo(rp, "DATAPAGAMENTO") + "  " + SimboloMoeda + ":" +
                     TextoDinheiro(real, 9) + "  " + forma + "  Doc:" + Campo(rp, "numerodocumento");
        } else {
            l << "Pag a Vencer  :" + doc + "  Venc:" + Campo(rp, "DATAVENCIMENTO") + "  " + SimboloMoeda + ":" +
                     TextoDinheiro(previsto, 9) + "  " + forma + "  Doc.:" + Campo(rp, "numerodocumento");
        }
    }
    // The dataset belongs to arq and is shared with the other routines, so it is put back on its
    // first row instead of being left where the loop stopped. The row that was current before the
    // call is not restored.
    rp.first();
    return l;
}

// The payment lines of the A4 report-form notes, one per receivable.
QStringList PagamentosA4(TEstoqueArq& arq)
{
    // No company, number or side is tested here, unlike in PagamentosA5: each row of RecPag
    // becomes a line, so the dataset must already hold just the document's receivables.
    Dataset& rp = arq.RecPag;
    QStringList l;
    if (!rp.active())
        return l;
    for (rp.first(); !rp.eof(); rp.next()) {
        const QString forma = Campo(rp, "formapagamento");
        const double previsto = TaxaAdministracao(forma, "R", Campo(rp, "recno"), Valor(rp, "VALORPREVISTO"), rp.sql());
        QString t = "Pag Doc:" + Campo(rp, "Documento") + "  Venc:" + Campo(rp, "DATAVENCIMENTO") + "  " +
                    SimboloMoeda + ":" + TextoDinheiro(previsto) + "  " + forma + "  Doc.:" + Campo(rp, "numerodocumento");
        // The paid part is added to the same line, and its amount goes through TaxaAdministracao
        // like the expected one, for card and other payment forms alike.
        if (Valor(rp, "VALORREAL") > 0)
            t += "  Pago:" + Campo(rp, "DATAPAGAMENTO") + "  " + SimboloMoeda + ":" +
                 TextoDinheiro(TaxaAdministracao(forma, "R", Campo(rp, "recno"), Valor(rp, "VALORREAL"), rp.sql()));
        l << t;
    }
    rp.first();
    return l;
}

// Asked before a sale, an order or a development is printed without payments.
bool ConfirmaSemPagamentos(TEstoqueArq& arq, const QString& tipo, const QString& texto)
{
    // Any receivable at all settles the matter without a question; an inactive dataset counts as
    // having none.
    if (arq.RecPag.active() && !arq.RecPag.isEmpty())
        return true;
    if (tipo != "Venda" && tipo != "Pedido Cliente" && tipo != "Desenvolvimento")
        return true;
    // Only the answer "NAO" stops the printing; any other result of the message lets it go on.
    return MostrarMensagem(NomeUsuario + texto, "Responda-me", "?") != "NAO";
}

// Copies a dataset's rows into a report source. The callback must append one value per entry of
// colunas, in that order, and may return false to leave a row out; without a callback the column
// names are used as field names. A closed dataset gives a source with the columns and no rows.
std::shared_ptr<report::TableSource> FonteItens(Dataset& itens, const QStringList& colunas, bool semReservados,
                                                const std::function<bool(Dataset&, QStringList&)>& linha = {})
{
    auto fonte = std::make_shared<report::TableSource>(colunas);
    if (!itens.active())
        return fonte;
    for (itens.first(); !itens.eof(); itens.next()) {
        // Rows of kind "R" are dropped before the callback runs, so sums kept by a callback cover
        // just the lines that are printed.
        if (semReservados && Campo(itens, "tipo") == "R")
            continue;
        QStringList valores;
        if (linha) {
            if (!linha(itens, valores))
                continue;
        } else {
            for (const QString& c : colunas)
                valores << Campo(itens, c.toUtf8().constData());
        }
        fonte->addRow(valores);
    }
    // The source has been filled by now; the rewind is for the dataset's other users, since
    // several callers pass the document's own item dataset.
    itens.first();
    return fonte;
}

const QString Mascara = "#,##0.00";

// The second value of each column names a column of the item source, so it must match the list
// FolhaNotaA5 gives to FonteItens. The Letter note also finds the surcharge column by its name,
// "acrescimo", to take it out.
std::vector<ColunaFolha> ColunasNota(bool precos)
{
    std::vector<ColunaFolha> c = {{"Código", "codigo", 1.2},
                                  {"Descrição", "detalhada", 4},
                                  {"Un", "unidade", 0.5},
                                  {"Qtde", "qtde", 0.8, Qt::AlignRight, "#,##0.###"}};
    if (precos) {
        c.push_back({"Preço " + SimboloMoeda, "precovenda", 1, Qt::AlignRight, Mascara});
        c.push_back({"%Des", "desconto", 0.6, Qt::AlignRight, Mascara});
        c.push_back({"%Acré", "acrescimo", 0.6, Qt::AlignRight, Mascara});
        c.push_back({"Pagar " + SimboloMoeda, "total", 1.1, Qt::AlignRight, Mascara});
    } else {
        // Without prices the discount's place is left for who produced the line.
        c.push_back({"Entrega", "vazio", 1});
        // The four headings share the source column "vazio", which FolhaNotaA5 fills with empty
        // text, so their cells come out blank for writing by hand.
        c.push_back({"Produzido", "vazio", 0.8});
        c.push_back({"Volume", "vazio", 0.8});
        c.push_back({"Visto", "vazio", 1});
    }
    return c;
}

// The first total is worked back from the amount to pay: line and document discounts are added and
// the document's surcharge is taken off. With 90 to pay, 7 of line discounts, 5 of document
// discount and 2 of surcharge, it shows 90 + 7 + 5 - 2 = 100.
void Totais(FolhaMovimento& f, TEstoqueArq& arq)
{
    Dataset& v = arq.Venda;
    // The discounts of the lines the note prints: a removed line ("R") gave none, and a
    // pre-order's lines (type code "D") keep theirs.
    const QString filtro = " where coalesce(tipo,'')<>'R' and numero=" + ColocarAspas(Campo(v, "Numero")) +
                           " and empresa=" + ColocarAspas(Campo(v, "empresa"));
    // Each call runs its own query over the document's item table and yields zero if it cannot be
    // opened. The column name goes into the SQL unquoted, so it must be a fixed name like the two
    // used below.
    const auto soma = [&](const QString& coluna) {
        Dataset ds(ConexaoRede());
        AbrirSql(ds, ConexaoRede(), "select sum(" + coluna + ") from " + arq.TabelaDetalhe + filtro);
        return ds.active() && !ds.isEmpty() ? ds.field(0).asFloat() : 0.0;
    };
    // The amounts are summed exactly and shown at the cent, halves up: a total kept with four
    // decimals (20,115) is printed as the 20,12 the customer pays, never as the binary value just
    // under it.
    const auto centavos = [](Dinheiro valor) { return TextoDinheiro(valor.emCentavos().paraDouble()); };
    const Dinheiro d = Dinheiro::deDouble(soma("vldesconto"));
    const Dinheiro total = Dinheiro::deDouble(Valor(v, "TOTAL")),
                   desconto = Dinheiro::deDouble(Valor(v, "DESCONTOTOTAL")),
                   acrescimo = Dinheiro::deDouble(Valor(v, "ACRESCIMOTOTAL"));
    f.totais << qMakePair("Total  da Nota " + SimboloMoeda + ":", centavos(total + d + desconto - acrescimo));
    // Discount and surcharge share one line and the discount wins: in the example above 12 is
    // shown as discount and the surcharge of 2 gets no line. The surcharge of the items is queried
    // only when there is no discount.
    if ((desconto + d).positivo()) {
        f.totais << qMakePair("Outros Descontos " + SimboloMoeda + ":", centavos(desconto + d));
    } else {
        const Dinheiro a = Dinheiro::deDouble(soma("vlacrescimo"));
        if ((acrescimo + a).positivo())
            f.totais << qMakePair(QString("Acréscimo:"), centavos(acrescimo + a));
    }
    f.totais << qMakePair("Total  a Pagar " + SimboloMoeda + ":", centavos(total));
}

// The two routes differ in more than the engine: the Fortes one gets a fixed "V" and does not look
// at ctx.modo, while the QR one passes the mode chosen in the context.
void Saida(ImpressaoMovimento& ctx, FolhaMovimento& folha, bool fortes)
{
    report::Report r = RelatorioFolhaMovimento(folha);
    if (fortes)
        ImprimirRelatorioFortes(ctx.tela, r, "", "V", 1);
    else
        ImprimirRelatorioQR(ctx.tela, r, "", "", "", ctx.modo);
}

} // namespace

// A title that starts with "=" is printed as written after the sign, and any other is the name of
// a setting to read. "Perdas" gives the fixed text "Perda", while "Venda" gives the shop's own
// text under TituloVenda.
QString TituloNotaA5(const QString& tipo, bool letter)
{
    static const QList<QPair<QString, QString>> titulos = {
        {"Venda", "TituloVenda"},
        {"Cancelada", "=Venda Cancelada"},
        {"Venda Consignada", "=Venda Consignada"},
        {"Locação", "=Locação"},
        {"Ordem de Serviço", "TituloOrdemServico"},
        {"Adesão", "TituloOrdemServico"},
        {"Compra", "TiTuloCompra"},
        {"Frete / Remessa", "=Nota de Frete"},
        {"Transportes", "=Nota Transporte"},
        {"Orçamento", "TituloOrcamento"},
        {"Pré-Pedido", "=Pré-Pedido"},
        {"Nova Versão", "=Nova Versão"},
        {"Entrada Interna", "TituloEntInterna"},
        {"Transferência Entrada", "=Transferência Entrada"},
        {"Saída Interna", "TituloSaiInterna"},
        {"Transferência Saída", "=Transferência Saída"},
        {"Pedido para Fornecedor", "=Pedido Fornecedor"},
        {"Pedido Cliente", "TituloPedido"},
        {"Desenvolvimento", "TituloPedido"},
        {"Devolução do Cliente", "TituloDevCliente"},
        {"Devolução Venda Consignada", "=Consignação Devolvida"},
        {"Devolução para Fornecedor", "TituloDevFornecedor"},
        {"Perdas", "=Perda"},
    };
    // The Letter form takes the configured title of internal entries for this type, so the test
    // must come before the table, whose row would return the fixed text.
    if (letter && tipo == "Transferência Entrada")
        return Settings().text("TituloEntInterna");
    for (const auto& [nome, titulo] : titulos)
        if (nome == tipo)
            return titulo.startsWith('=') ? titulo.mid(1) : Settings().text(titulo);
    // Reached for a type with no row in the table, which is not an error: the note is printed
    // under this general title.
    return "Compra e Venda de Produtos";
}

// Builds the description only; asking about missing payments and sending to the printer stay with
// NotaA5 and NotaA5Letter. The letter flag changes paper, title, columns and the dataset the items
// come from, while layout matters only for telling whether prices are shown.
FolhaMovimento FolhaNotaA5(ImpressaoMovimento& ctx, const QString& layout, bool letter)
{
    TEstoqueArq& arq = *ctx.arq;
    Dataset& v = arq.Venda;
    // The comparison is with the whole layout name, so renaming the layout elsewhere would
    // silently bring the prices back.
    const bool semPreco = layout == "Nota Simples A5 sem Preço";
    FolhaMovimento f;
    // Both forms are printed across the sheet: the Letter one over the whole sheet, the other on the
    // left half of an A4 sheet (an A5 wide).
    f.tamanho = letter ? QPageSize(QPageSize::Letter) : QPageSize(QPageSize::A4);
    f.orientacao = QPageLayout::Landscape;
    // The third margin is the right one: 297 / 2 + 10 = 158.5 mm, which with 10 mm on the left
    // leaves a printed width of 128.5 mm, inside the left half of the sheet.
    if (!letter)
        f.margensMm = {10, 10, 297.0 / 2 + 10, 10};
    Empresa(f, Campo(v, "empresa"));
    f.titulo = TituloNotaA5(ctx.tipoNome, letter);
    f.cabecalho << "Doc.: " + Campo(v, "Numero") << "N.F.: " + Campo(v, "nf") << "Data: " + Campo(v, "DATA");
    const bool pedido = ctx.tipoNome == "Pedido Cliente" || ctx.tipoNome == "Desenvolvimento";
    // The issue time is left out in one case: a customer order or a development when
    // pedidoimprimeemissao is off. Every other type prints it whatever that setting says.
    if (!(pedido && !ConfigAtiva("pedidoimprimeemissao"))) {
        // The moment of printing by the server's clock, read now: the workstations' own clocks
        // disagree with each other and with the documents' dates. Only a server that cannot be
        // read leaves this machine's clock.
        DataHoraServidor(ConexaoRede());
        // This returns what the call above has just read, so the two must stay in this order; an
        // invalid value is the sign that the server's time could not be had.
        const QDateTime servidor = DataHoraServidorLida();
        f.cabecalho << "Emissão: " + (servidor.isValid() ? servidor.toString("dd/MM/yyyy hh:mm")
                                                         : DataHoje().toString("dd/MM/yyyy") + " " +
                                                               QTime::currentTime().toString("hh:mm"));
    }
    const QString nome = Campo(v, "cliente");
    std::unique_ptr<Dataset> parte;
    bool cliente = false;
    // Supplier types read fornec. A quote looks first in clipot, where its party may be
    // registered, and falls back to cliente; the other customer types go straight to cliente.
    if (!TipoClienteA5(ctx.tipoNome))
        parte = AbrirParte("fornec", nome);
    else if (ctx.tipoNome == "Orçamento" && !BuscarCampo("clipot", ConexaoRede(), "fantasia", nome, "fantasia").isEmpty())
        parte = AbrirParte("clipot", nome);
    else {
        parte = AbrirParte("cliente", nome);
        // Set for this table alone, so the reference point is added to the address only when the
        // party comes from cliente.
        cliente = true;
    }
    f.parte = LinhasParte(*parte, nome, {.soCgc = !TipoClienteA5(ctx.tipoNome), .referencia = cliente});

    // The Letter note prints from this machine's work table, its description with the product's
    // location when the shop asks for it.
    const bool localizacao = letter && ConfigAtiva("notaa5letterlocalizacao");
    const QString empresa = Campo(v, "empresa");
    f.colunas = ColunasNota(!semPreco);
    // The Letter form has no surcharge column.
    if (letter)
        std::erase_if(f.colunas, [](const ColunaFolha& c) { return c.coluna == "acrescimo"; });
    // The order here is a contract with the callback below, which appends its nine values by
    // position. A column added to one must be added to the other at the same place.
    const QStringList colunas = {"codigo", "detalhada", "unidade", "qtde", "precovenda", "desconto", "acrescimo",
                                 "total", "vazio"};
    // The half-sheet note reads the document's items again: those written on the document's
    // machine (or on none), never a removed one. The Letter note prints the items as shown.
    std::unique_ptr<Dataset> proprios;
    if (!letter) {
        // The pointer is declared outside this block because FonteItens reads the dataset further
        // down; for the Letter form it stays null and is never dereferenced.
        proprios = std::make_unique<Dataset>(ConexaoRede());
        // The detail order chosen in the context goes into the SQL as it is, and recno takes its
        // place when it is blank.
        AbrirSql(*proprios, ConexaoRede(),
                 "select * from " + arq.TabelaDetalhe + " where Numero=" + ColocarAspas(Campo(v, "Numero")) +
                     " and (maquina=" + ColocarAspas(Campo(v, "maquina")) +
                     " or maquina='' or maquina is null) and (tipo<>'R' or tipo is null) and Empresa=" +
                     ColocarAspas(empresa) + " order by " + PrimeiroNaoVazio(ctx.ordemDetalhe, "recno"));
    }
    // The captures by reference hold because FonteItens runs the callback before it returns. Its
    // own "R" filter is what keeps removed items out of the Letter note, whose dataset is not
    // filtered by a query here.
    f.itens = FonteItens(letter ? arq.Detalhe() : *proprios, colunas, true, [&](Dataset& i, QStringList& l) {
        QString detalhada = PrimeiroNaoVazio(Campo(i, "detalhada"), Campo(i, "descricao"));
        if (localizacao) {
            // Names and values are joined by ";" and must follow the same order: code first, then
            // company. The lookup is made once per printed line, and only when the location is
            // wanted.
            const QString local = BuscarCampo2("estoque", ConexaoRede(), "codigo;empresa",
                                               Campo(i, "codigo") + ";" + empresa, "localizacao");
            if (!local.isEmpty())
                detalhada += " (" + local + ")";
        }
        // The closing empty text feeds "vazio", the column behind the headings to be filled in by
        // hand.
        l << Campo(i, "codigo") << detalhada << Campo(i, "unidade") << Campo(i, "qtde") << Campo(i, "precovenda")
          << Campo(i, "desconto") << Campo(i, "acrescimo") << Campo(i, "total") << QString();
        return true;
    });
    // A note without prices shows no amount anywhere, so the payments, which carry amounts, are
    // left out together with the totals.
    if (!semPreco) {
        Totais(f, arq);
        f.memo = PagamentosA5(arq);
    }
    // The remark follows the payments in the memo, one entry per line of text; a remark made only
    // of blanks adds nothing.
    const QString obs = Campo(v, "OBSERVACAO");
    if (!obs.trimmed().isEmpty())
        f.memo << obs.split('\n');
    f.rodape << "Visto: ______________________   Data: ____/____/______"
             << Settings().text("titulovendedor") + ": " + Campo(v, "vendedor");
    return f;
}

// The question comes before the sheet is built, so a refusal costs no queries and prints nothing.
void NotaA5(ImpressaoMovimento& ctx, const QString& layout)
{
    if (!ConfirmaSemPagamentos(*ctx.arq, ctx.tipoNome, ", Não existem pagamentos associados deseja imprimir mesmo assim ?"))
        return;
    FolhaMovimento f = FolhaNotaA5(ctx, layout, false);
    Saida(ctx, f, false);
}

// The name passed differs from that of the layout without prices, so the Letter note has prices,
// totals and payments in every case.
void NotaA5Letter(ImpressaoMovimento& ctx)
{
    if (!ConfirmaSemPagamentos(*ctx.arq, ctx.tipoNome, ", não existe pagamentos associados deseja imprimir mesmo assim ?"))
        return;
    FolhaMovimento f = FolhaNotaA5(ctx, "Nota Simples A5 Letter", true);
    Saida(ctx, f, false);
}

// No sheet description is built on this route: the printing area gets the SQL texts of the items
// and receivables, not the open datasets. Nothing is asked here about missing payments.
void NotaA4(ImpressaoMovimento& ctx, const QString& layout)
{
    TEstoqueArq& arq = *ctx.arq;
    Dataset& v = arq.Venda;
    ImprimirNotaSimplesA4(ctx.tipoNome, layout, Campo(v, "empresa"), Campo(v, "Numero"),
                          EstadoVariaveis().SistemaAtivo, arq.Detalhe().sql(), arq.RecPag.sql(), ctx.valorDevolvido,
                          ctx.totalConsignacao, ctx.att, ctx.modo, {}, Mascara);
}

// Works in two passes: the items are copied into the machine's work table while the sums are
// taken, then read back in the order of lote and recno with each product's picture. The party is
// read from the supplier table whatever the document type.
FolhaMovimento FolhaNotaA4Foto(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    Dataset& v = arq.Venda;
    FolhaMovimento f;
    Empresa(f, Campo(v, "empresa"));
    f.titulo = Settings().text("TiTuloCompra");
    f.cabecalho << "Número: " + Campo(v, "Numero") << "Data: " + Campo(v, "DATA") << "ATT: " + ctx.att;
    auto fornec = AbrirParte("fornec", Campo(v, "cliente"));
    f.parte = LinhasParte(*fornec, Campo(v, "cliente"));
    f.alturaLinha = 48;

    // The items go through this machine's work table, which is made when it is missing and then
    // opened again, so the items of the first print on a workstation are there too.
    const QString tabela = PrimeiroNaoVazio(NomeTabelaMaquina("tempvendadet"), "tempvendadet" + CodigoMaquina);
    Connection* tmp = &QvDbGlobal().Tmp;
    Dataset trabalho(tmp);
    const QString sqlTrabalho = "select * from " + tabela + " order by lote,recno";
    try {
        // The delete has two uses: it clears the rows of the previous print, which the unfiltered
        // select would otherwise list again, and its failure is the signal to create the table.
        tmp->execute("delete from " + tabela);
    } catch (const std::exception&) {
        (void)CriarTabelaRegistrada("CriaTmpVendaDet", tmp);
    }
    AbrirSql(trabalho, tmp, sqlTrabalho);
    const QString empresa = Campo(v, "empresa");
    double qtde = 0, soma = 0, ipi = 0;
    Dataset& itens = arq.Detalhe();
    QList<QString> fotos;
    for (itens.first(); itens.active() && !itens.eof(); itens.next()) {
        if (Campo(itens, "tipo") == "R")
            continue;
        // The query serves to learn whether the product still exists; the picture's path is looked
        // up again in the second pass.
        Dataset produto(ConexaoRede());
        AbrirSql(produto, ConexaoRede(),
                 "select localfotoproduto from estoque where codigo=" + ColocarAspas(Campo(itens, "codigo")) +
                     " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
        if (produto.isEmpty())
            continue; // a product no longer registered is left out
        // Counted after both skips, so quantity, sum and IPI cover exactly the lines that are
        // printed. The amount to pay is read from the document instead and does not depend on
        // these sums.
        qtde += Valor(itens, "Qtde");
        soma += Valor(itens, "Total");
        ipi += Valor(itens, "vlipi");
        // Two IPI values are in play: the table receives the item's ipi, printed under "% IPI",
        // while the running total above adds the amount in vlipi.
        tmp->execute("insert into " + tabela +
                     " (empresa,numero,codigo,qtde,descricao,precovenda,codigofornecedor,detalhada,unidade,total,ipi) "
                     "values (" +
                     ListaAspas({empresa, Campo(v, "Numero"), Campo(itens, "codigo")}) + "," +
                     ValorSql(Valor(itens, "Qtde")) + "," + ColocarAspas(Campo(itens, "descricao")) + "," +
                     ValorSql(Valor(itens, "precovenda")) + "," +
                     ListaAspas({Campo(itens, "codigofornecedor"), Campo(itens, "detalhada"), Campo(itens, "unidade")}) +
                     "," + ValorSql(Valor(itens, "Total")) + "," + ValorSql(Valor(itens, "ipi")) + ")");
    }
    itens.first();
    trabalho.close();
    // The first opening took place before the inserts, so the dataset is closed and opened again
    // to read the new rows.
    AbrirSql(trabalho, tmp, sqlTrabalho);
    auto fonte = std::make_shared<report::TableSource>(QStringList{
        "item", "codigo", "codigofornecedor", "detalhada", "unidade", "qtde", "ipi", "precovenda", "total", "foto"});
    // The items come from the work table, which has no item number: that column stays empty.
    for (trabalho.first(); !trabalho.eof(); trabalho.next()) {
        const QString foto = BuscarCampo2("estoque", ConexaoRede(), "codigo;empresa",
                                          Campo(trabalho, "codigo") + ";" + empresa, "localfotoproduto");
        // Ten values in the order of the source's column list; the description falls back to the
        // short one when the detailed text is blank.
        fonte->addRow({QString(), Campo(trabalho, "codigo"), Campo(trabalho, "codigofornecedor"),
                       PrimeiroNaoVazio(Campo(trabalho, "detalhada"), Campo(trabalho, "descricao")),
                       Campo(trabalho, "unidade"), Campo(trabalho, "qtde"), Campo(trabalho, "ipi"),
                       Campo(trabalho, "precovenda"),
                       Campo(trabalho, "total"), foto});
    }
    f.itens = fonte;
    f.colunas = {{"Ítem", "item", 0.5},
                 {"Código", "codigo", 1},
                 {"Código Forn", "codigofornecedor", 1},
                 {"Descrição", "detalhada", 3},
                 {"UN", "unidade", 0.5},
                 {"Qtde", "qtde", 0.7, Qt::AlignRight, "#,##0.###"},
                 {"% IPI", "ipi", 0.6, Qt::AlignRight, Mascara},
                 {"Preço " + SimboloMoeda, "precovenda", 1, Qt::AlignRight, Mascara},
                 {"Pagar " + SimboloMoeda, "total", 1, Qt::AlignRight, Mascara},
                 {"Foto", "foto", 1.2, Qt::AlignLeft, {}, true}};
    // The figure is the sum of the quantities and not the number of lines: two lines of 3 and 1.5
    // give 4.5.
    f.totais << qMakePair(QString("Qtde Itens:"), TextoGeral(qtde))
             << qMakePair("Total  da Nota " + SimboloMoeda + " :", TextoDinheiro(soma));
    if (ipi != 0)
        f.totais << qMakePair("Total de Ipi " + SimboloMoeda + ":", TextoDinheiro(ipi));
    if (Valor(v, "DESCONTOTOTAL") > 0)
        f.totais << qMakePair("Outros Descontos " + SimboloMoeda + ":", TextoDinheiro(Valor(v, "DESCONTOTOTAL")));
    f.totais << qMakePair("Total  a Pagar " + SimboloMoeda + " :", TextoDinheiro(Valor(v, "TOTAL")));
    // The receipt date and the customer's acceptance make sense only towards a customer, so the
    // types TipoFornecedorModelo recognises go without them.
    if (!TipoFornecedorModelo(ctx.tipoNome))
        f.rodape << "Data Recebimento: ____/____/______" << "Aceite do Cliente: ______________________________";
    return f;
}

void NotaA4Foto(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    if (!ConfirmaSemPagamentos(arq, ctx.tipoNome, ", não existe pagamentos associados deseja imprimir mesmo assim ?"))
        return;
    // The sale's record number is noted before the sheet is built and printed, so that the dataset
    // can be put back on the same document at the end.
    const QString recno = TextoCampo(arq.Venda, "recno");
    FolhaMovimento f = FolhaNotaA4Foto(ctx);
    report::Report r = RelatorioFolhaMovimento(f);
    // Saved for the tablet: t1t1.pdf and its page pictures in the installation's tablet folder.
    ImprimirRelatorioFortes(ctx.tela, r, "", "G", 1, "0", "t1t1");
    // Skipped when there was no record number to begin with or the dataset has been closed
    // meanwhile.
    if (!recno.isEmpty() && arq.Venda.active())
        arq.Venda.locate({"recno"}, {recno});
}

// One builder serves two notes. With unidadeRelacionada off it is the rental note, with return
// date, days, freight and the fixed notices; with it on, those give way to the surcharge and
// discount percentages.
FolhaMovimento FolhaLocacao(ImpressaoMovimento& ctx, bool unidadeRelacionada)
{
    TEstoqueArq& arq = *ctx.arq;
    Dataset& v = arq.Venda;
    FolhaMovimento f;
    // The heading comes from the settings and the session's logo, not from the document's company
    // as in the A5 notes.
    f.empresa = Settings().text("Empresa");
    f.mensagem = Settings().text("EnderecoEmpresa2");
    f.dados = Settings().text("EnderecoEmpresa1");
    f.logo = EstadoVariaveis().EmpresaLogo;
    f.titulo = unidadeRelacionada ? TituloDocumentoImpresso(ctx.tipoNome) : QString("Locação");
    f.cabecalho << "Número: " + Campo(v, "Numero") << "Data: " + Campo(v, "DATA");
    auto cliente = AbrirParte("cliente", Campo(v, "cliente"));
    f.parte = LinhasParte(*cliente, Campo(v, "cliente"), {.referencia = true});
    double q = 0;
    const QStringList colunas = {"codigo", "codigofornecedor", "detalhada", "unidade", "qtde", "precovenda",
                                 "acrescimo", "desconto", "total", "terminoservico", "dias"};
    // A separate dataset is opened for the items, so the one shown on the screen keeps its place.
    Dataset itens(ConexaoRede());
    AbrirSql(itens, ConexaoRede(),
             "select * from " + arq.TabelaDetalhe + " where Numero=" + ColocarAspas(Campo(v, "Numero")) +
                 " and Empresa=" + ColocarAspas(Campo(v, "empresa")) + (unidadeRelacionada ? " and tipo<>'R'" : "") +
                 " order by " + PrimeiroNaoVazio(ctx.ordemDetalhe, "recno"));
    // An item removed from the document (kind "R") is neither listed nor counted.
    f.itens = FonteItens(itens, colunas, true, [&](Dataset& i, QStringList& l) {
        // The sum is complete only once FonteItens has returned, so q must not be read before
        // that.
        q += Valor(i, "qtde");
        // The service dates are read only if the item table has those columns; otherwise they stay
        // invalid and the days are printed blank.
        const QDate inicio = i.findField("inicioservico") ? i.fieldByName("inicioservico").asDate() : QDate();
        const QDate fim = i.findField("terminoservico") ? i.fieldByName("terminoservico").asDate() : QDate();
        // The values follow the order of colunas. The days are the plain difference of the dates:
        // from the 1st to the 5th gives 4, and the same day gives 0.
        l << Campo(i, "codigo") << Campo(i, "codigofornecedor")
          << PrimeiroNaoVazio(Campo(i, "detalhada"), Campo(i, "descricao")) << Campo(i, "unidade") << Campo(i, "qtde")
          << Campo(i, "precovenda") << Campo(i, "acrescimo") << Campo(i, "desconto") << Campo(i, "total")
          << Campo(i, "terminoservico")
          << (inicio.isValid() && fim.isValid() ? QString::number(inicio.daysTo(fim)) : QString());
        return true;
    });
    f.colunas = {{"Código", "codigo", 1},
                 {"Código Forn", "codigofornecedor", 1.2},
                 {"Descrição do Produto", "detalhada", 4},
                 {"Und", "unidade", 0.4},
                 {"Qtde", "qtde", 0.6, Qt::AlignRight, "#,##0.###"},
                 {"Preço", "precovenda", 1, Qt::AlignRight, Mascara},
                 {"% Acrés", "acrescimo", 0.6, Qt::AlignRight, Mascara},
                 {"% Desc.", "desconto", 0.6, Qt::AlignRight, Mascara},
                 {"Pagar", "total", 1.2, Qt::AlignRight, Mascara}};
    // The columns are replaced by position: 5 is the price, 6 the surcharge and 7 the discount.
    // Inserting or removing a column before them in the list above means changing these indexes as
    // well.
    if (!unidadeRelacionada) {
        f.colunas[5].titulo = "R$ unitário";
        f.colunas[6] = {"Data Devolução", "terminoservico", 1.3, Qt::AlignCenter};
        f.colunas[7] = {"Dias", "dias", 0.5, Qt::AlignRight};
    }
    const double total = Valor(v, "TOTAL"), desconto = Valor(v, "DESCONTOTOTAL");
    // The value before the adjustments is worked back from the total. With a total of 110,
    // discount 10, freight 15 and surcharge 5, the rental note shows 110 + 10 - 15 - 5 = 100,
    // while the related-unit note shows 120.
    const double soma = unidadeRelacionada ? total + desconto
                                           : total + desconto - Valor(v, "frete") - Valor(v, "ACRESCIMOTOTAL");
    f.totais << qMakePair(QString("Qtde Itens:"), TextoGeral(q)) << qMakePair(QString("Valor Total"), TextoDinheiro(soma));
    if (desconto > 0)
        f.totais << qMakePair("Outros Desc." + SimboloMoeda + ":", TextoDinheiro(desconto));
    if (!unidadeRelacionada)
        f.totais << qMakePair(QString("Frete:"), TextoDinheiro(Valor(v, "frete")));
    f.totais << qMakePair(unidadeRelacionada ? "Total a Pagar " + SimboloMoeda + ":" : "Total Locação " + SimboloMoeda,
                          TextoDinheiro(total));
    // A shop in Angola also reads the net total in dollars, at the rate of the document's date.
    if (Pais == "ANGOLA")
        f.totais << qMakePair(QString("Valor em US$:"),
                              TextoDinheiro(ConverterDolar(CodificarData(v.fieldByName("DATA").asDate()), total)));
    f.memo = PagamentosA4(arq);
    // An empty entry is put first to separate the remark from the payment lines above it.
    const QString obs = Campo(v, "OBSERVACAO");
    if (!obs.trimmed().isEmpty())
        f.memo << QString() << obs.split('\n');
    // The rental form's closing block: the person responsible (the salesperson, under the shop's
    // title for one), the receipt date, the acceptance and the form's fixed notices.
    if (!unidadeRelacionada)
        f.rodape << Settings().text("titulovendedor") + ": " + Campo(v, "vendedor")
                 << "Data Recebimento: ____/____/______";
    f.rodape << "Aceite do Cliente: ______________________________";
    if (!unidadeRelacionada)
        f.rodape << "Não é documento Fiscal - Não é Válido como Garantia de Mercadoria"
                 << "É vedada a autenticação deste documento";
    return f;
}

// Goes straight to the Fortes route without asking about missing payments; the related-unit note
// below does the same.
void NotaA4Locacao(ImpressaoMovimento& ctx)
{
    FolhaMovimento f = FolhaLocacao(ctx, false);
    Saida(ctx, f, true);
}

void NotaA4UnidadeRelacionada(ImpressaoMovimento& ctx)
{
    FolhaMovimento f = FolhaLocacao(ctx, true);
    Saida(ctx, f, true);
}

// Builds the quote from the items on the screen. The first total is the sum of the lines, while
// the amount to pay and the discount are read from the document.
FolhaMovimento FolhaOrcamentoModeloNovo(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    Dataset& v = arq.Venda;
    FolhaMovimento f;
    f.empresa = Settings().text("Empresa");
    f.mensagem = Settings().text("EnderecoEmpresa2");
    f.dados = Settings().text("EnderecoEmpresa1");
    f.logo = EstadoVariaveis().EmpresaLogo;
    f.titulo = TituloDocumentoImpresso(ctx.tipoNome);
    f.cabecalho << "Número: " + Campo(v, "Numero") << "ATT: " + ctx.att;
    const QString nome = Campo(v, "cliente");
    std::unique_ptr<Dataset> parte;
    // The prospects are tried first, so a name present in both tables prints the clipot data.
    if (!BuscarCampo("clipot", ConexaoRede(), "fantasia", nome, "fantasia").isEmpty()) {
        parte = AbrirParte("clipot", nome);
    } else {
        parte = AbrirParte("cliente", nome);
        // The message only warns: the quote goes on, and LinhasParte then prints the name alone.
        if (parte->isEmpty()) {
            OpcoesMensagem opcoes;
            opcoes.cor = Vermelho;
            MostrarMensagem(NomeUsuario + ", cliente não cadastrado !!!", "Atenção", "ERRO", opcoes);
        }
    }
    f.parte = LinhasParte(*parte, nome);
    // This setting acts on the columns alone; the source below is filled with prices in either
    // case.
    const bool semPreco = ConfigAtiva("movimentoimprimaorcamentosempreco");
    double s = 0;
    f.itens = FonteItens(arq.Detalhe(), {"detalhada", "qtde", "precovenda", "total"}, true,
                         [&](Dataset& i, QStringList& l) {
                             // Added before the line is known to be a text line, so a line without
                             // a price but with a total still counts in the sum, even though its
                             // total is not printed.
                             s += Valor(i, "Total");
                             // A text line of a quote (no price) prints its description alone.
                             const bool texto = Valor(i, "precovenda") == 0;
                             l << PrimeiroNaoVazio(Campo(i, "detalhada"), Campo(i, "descricao"))
                               << (texto ? QString() : Campo(i, "qtde"))
                               << (texto ? QString() : Campo(i, "precovenda"))
                               << (texto ? QString() : Campo(i, "total"));
                             return true;
                         });
    f.colunas = {{"Descrição", "detalhada", 5}, {"Qtde", "qtde", 0.8, Qt::AlignRight, "#,##0.###"}};
    // A quote printed without prices drops the price and line-total columns; its totals stay.
    if (!semPreco) {
        f.colunas.push_back({"Preço " + SimboloMoeda, "precovenda", 1, Qt::AlignRight, Mascara});
        f.colunas.push_back({"Pagar " + SimboloMoeda, "total", 1.2, Qt::AlignRight, Mascara});
    }
    f.totais << qMakePair("Total  da Nota " + SimboloMoeda + ":", TextoDinheiro(s));
    if (Valor(v, "DESCONTOTOTAL") > 0)
        f.totais << qMakePair("Outros Desc." + SimboloMoeda + ":", TextoDinheiro(Valor(v, "DESCONTOTOTAL")));
    f.totais << qMakePair("Total  a Pagar " + SimboloMoeda + ":", TextoDinheiro(Valor(v, "TOTAL")));
    const QString obs = Campo(v, "OBSERVACAO");
    // The memo of the quote holds the remark and no payment lines.
    if (!obs.trimmed().isEmpty())
        f.memo << obs.split('\n');
    f.rodape << Settings().text("titulovendedor") + ": " + Campo(v, "vendedor")
             << "Aceite do Cliente: ______________________________";
    return f;
}

// Sent by the QR route in the context's mode, with no question about payments.
void GerarOrcamentoModeloNovo(ImpressaoMovimento& ctx)
{
    FolhaMovimento f = FolhaOrcamentoModeloNovo(ctx);
    Saida(ctx, f, false);
}

RetencoesFatura CalcularRetencoes(double total, double icmsFrete, const QString& csll, const QString& pis,
                                  const QString& cofins)
{
    RetencoesFatura r;
    // Each withholding as its label shows it (two decimals), and the net amount from those.
    r.csll = TextoParaValor(TextoFixo(total * TextoParaValor(csll) / 100, 2, 10));
    r.pis = TextoParaValor(TextoFixo(total * TextoParaValor(pis) / 100, 2, 10));
    r.cofins = TextoParaValor(TextoFixo(total * TextoParaValor(cofins) / 100, 2, 10));
    // Subtracting the rounded withholdings, not the exact ones, keeps the printed lines in
    // agreement: they add up to the net amount to the cent.
    r.liquido = ArredondarCasas(0, 2, total - icmsFrete) - r.csll - r.pis - r.cofins;
    return r;
}

// Service orders and adhesions drop a three-character prefix: "OS-12345678-F1" gives number
// "12345678-F1" and invoice "12345678".
NumeroFatura NumerosFatura(const QString& documento, const QString& tipoNome)
{
    NumeroFatura n;
    if (tipoNome == "Ordem de Serviço" || tipoNome == "Adesão") {
        n.numero = documento.mid(3, 17);
        n.fatura = documento.contains("-F") ? documento.mid(3, 8) : documento;
    } else {
        // Other types keep the whole text as number and cut the invoice at the first "-F":
        // "4567-F2" gives number "4567-F2" and invoice "4567". Without that mark both are the
        // document itself.
        n.numero = documento;
        n.fatura = documento.contains("-F") ? documento.left(documento.indexOf("-F")) : documento;
    }
    return n;
}

// Needs an open RecPag with at least one row, which FaturaCompleta checks beforehand, because
// number, due date and value all come from the receivables.
FolhaMovimento FolhaFaturaCompleta(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    Dataset& v = arq.Venda;
    Dataset& rp = arq.RecPag;
    FolhaMovimento f;
    Empresa(f, Campo(v, "empresa"));
    // These two lines must follow Empresa, since they replace the message and data it loaded; the
    // company's name and logo remain as loaded.
    f.mensagem = Settings().text("EnderecoEmpresa2");
    f.dados = Settings().text("EnderecoEmpresa1");
    f.titulo = "Fatura";
    QString valor, vencimento;
    NumeroFatura numeros;
    QStringList extenso;
    for (rp.first(); !rp.eof(); rp.next()) {
        const QString forma = Campo(rp, "formapagamento");
        const double previsto = TaxaAdministracao(forma, "R", Campo(rp, "recno"), Valor(rp, "VALORPREVISTO"), rp.sql());
        // The instalment's figure and its words state one amount: the one the invoice bills (before
        // the card fee), taken exactly to the cent with the halves up. A raw four-place instalment
        // or a card fee would otherwise print one figure and write another.
        const auto quantia = Dinheiro::deDouble(previsto).emCentavos();
        // Value, due date and numbers are overwritten on each pass and end with those of the last
        // receivable, while the amounts in words are collected for all of them.
        valor = TextoDinheiro(quantia.paraDouble());
        vencimento = Campo(rp, "DATAVENCIMENTO");
        numeros = NumerosFatura(Campo(rp, "Documento"), ctx.tipoNome);
        extenso << ValorPorExtenso(quantia.paraDouble()).toUpper();
    }
    rp.first();
    // The heading takes the invoice number without the instalment mark; the full number goes into
    // the line added after the party's rows. Both depend on the loop above having run.
    f.cabecalho << "Número: " + numeros.fatura << "Emissão: " + DataHoje().toString("dd/MM/yyyy")
                << "Natureza: " + Campo(v, "natureza") << "CNPJ: " + Settings().text("CnpjEmpresa");
    auto cliente = AbrirParte("cliente", Campo(v, "cliente"));
    f.parte = LinhasParte(*cliente, Campo(v, "cliente"), {.fatura = true});
    f.parte << "Fatura Número: " + numeros.numero + "   Vencimento: " + vencimento + "   Valor: " + valor;
    const double total = Valor(v, "TOTAL");
    // The rates are the texts held in the context, and the income tax amount is taken ready from
    // the ICMSFRETE field, not calculated.
    const RetencoesFatura r = CalcularRetencoes(total, Valor(v, "ICMSFRETE"), ctx.csll, ctx.pis, ctx.cofins);
    // An item removed from the document (kind "R") is not billed: its line would make the
    // services listed add up to more than the invoice's total.
    f.itens = FonteItens(arq.Detalhe(), {"detalhada", "total"}, true, [](Dataset& i, QStringList& l) {
        l << PrimeiroNaoVazio(Campo(i, "detalhada"), Campo(i, "descricao")) << Campo(i, "total");
        return true;
    });
    f.colunas = {{"Descrição dos Serviços", "detalhada", 5}, {"Preço Total", "total", 1.2, Qt::AlignRight, Mascara}};
    f.totais << qMakePair("Total  dos Serviços " + SimboloMoeda + ":", TextoDinheiro(total));
    // Angola has none of these withholdings: the net amount is the invoice's value.
    if (Pais == "ANGOLA") {
        f.totais << qMakePair("Líquido a Receber " + SimboloMoeda + ":", valor);
    } else {
        // The same ICMSFRETE amount is subtracted inside CalcularRetencoes, so the total of
        // services less the four lines shown gives the net amount.
        f.totais << qMakePair("I.R. " + SimboloMoeda + ":", TextoDinheiro(Valor(v, "ICMSFRETE")))
                 << qMakePair("C.S.L.L. " + SimboloMoeda + ":", TextoDinheiro(r.csll))
                 << qMakePair("P.I.S. " + SimboloMoeda + ":", TextoDinheiro(r.pis))
                 << qMakePair("COFINS " + SimboloMoeda + ":", TextoDinheiro(r.cofins))
                 << qMakePair("Líquido a Receber " + SimboloMoeda + ":", TextoDinheiro(r.liquido));
    }
    // The memo has a fixed order: the amounts in words, then the shop's configured text, then the
    // document's remark.
    f.memo << extenso;
    // Service orders and adhesions take the text configured under OrcamentoMemo, and all other
    // types the one under VendaMemo.
    const QString memo =
        Settings().text(ctx.tipoNome == "Ordem de Serviço" || ctx.tipoNome == "Adesão" ? "OrcamentoMemo" : "VendaMemo");
    if (!memo.trimmed().isEmpty())
        f.memo << memo.split('\n');
    const QString obs = Campo(v, "OBSERVACAO");
    if (!obs.trimmed().isEmpty())
        f.memo << obs.split('\n');
    return f;
}

void FaturaCompleta(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    // Without receivables there is no number or due date to print, so the invoice is refused
    // outright, with no option to go on as the other notes offer.
    if (!arq.RecPag.active() || arq.RecPag.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", Não existe Pagamentos Associados Impossível Imprimir Fatura.", "Atenção",
                        "Erro");
        return;
    }
    FolhaMovimento f = FolhaFaturaCompleta(ctx);
    Saida(ctx, f, false);
    // The callback is optional and runs only after the invoice has been sent; when the invoice is
    // refused above, the panel is not closed from here.
    if (ctx.fecharPainel)
        ctx.fecharPainel();
}
