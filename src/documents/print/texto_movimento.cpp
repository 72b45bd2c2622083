/*
 * Reads a document with its items, receivables and customer into plain values, lays those out as
 * fixed-width lines of bytes, and sends the lines to a printer as one job. LerDocumentoTexto is
 * the step that touches the datasets and the settings; each layout function takes the filled
 * structure and returns its list of lines, which EnviarLinhasMovimento then writes in order. Each
 * layout keeps its own column width, and the heading, the rules and the item rows must add up to
 * it, so a column changed in one place has to change in the others. The small helpers at the top
 * do the cutting, padding and alignment, and a negative padding counts as none.
 */
#include "documents/print/texto_movimento.h"

#include "core/business/cartao.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "documents/estoque_arq.h"
#include "printing/raw_printer.h"
#include "printing/ui/printer_choice.h"

#include <QHash>
#include <QTime>

namespace {

const char Condensado = 15; // SI: condensed print on dot-matrix printers

// A negative count gives an empty text, so callers can subtract a text's length from a width
// without checking which is larger.
QString Brancos(int n) { return QString(std::max(0, n), ' '); }

// The text cut to `largura`, preceded by half the room left; `corte` cuts the printed text
// further (the title), the blanks still counted on the text cut to the width.
QString Centro(const QString& texto, int largura, int corte = -1)
{
    // With width 65 and `corte` 45, a 50-character title gets (65 - 50) / 2 = 7 blanks and then
    // its first 45 characters. An 80-character title is first cut to 65, so it gets no blanks and
    // also prints 45.
    const QString cortado = texto.left(largura);
    const int brancos = (largura - int(cortado.size())) / 2;
    return Brancos(brancos) + TirarAcentos(corte < 0 ? cortado : cortado.left(corte));
}

// Centred without cutting (the letters).
QString CentroInteiro(const QString& texto, int largura)
{
    // A text longer than the width gets no blanks and runs past the right edge whole.
    return Brancos((largura - int(texto.size())) / 2) + TirarAcentos(texto);
}

// Cuts and pads, so the result is exactly `largura` characters and cannot move the columns to its
// right.
QString Esquerda(const QString& texto, int largura) { return texto.left(largura) + Brancos(largura - int(texto.size())); }
// Pads without cutting: a longer text stays whole and pushes the rest of the row to the right.
QString Preenchido(const QString& texto, int largura) { return texto + Brancos(largura - int(texto.size())); }
// A number wider than its column is kept whole, so no digit is lost, at the price of shifting the
// row.
QString Direita(const QString& numero, int largura) { return Brancos(largura - int(numero.size())) + numero; }
QString Valor(double v, int precisao) { return TextoFixo(v, 2, precisao); }
QString Tracos(int n, char c = '-') { return QString(n, QChar(c)); }
QString Sem(const QString& t) { return TirarEspacos(TirarAcentos(t)); }

QByteArray Linha(const QString& texto) { return TRAWPrinter::PrintableText(texto); }
// The control byte is put in front after the conversion, so only the text itself goes through
// PrintableText.
QByteArray LinhaCondensada(const QString& texto) { return QByteArray(1, Condensado) + Linha(texto); }

// Tells whether a usable number was filled in; check digits are not computed. The layouts use it
// to choose between the CPF row and the CNPJ and INSC rows.
bool CpfValido(const QString& cpf)
{
    bool ok = false;
    // An empty text fails the conversion and a text of zeros gives 0, so both count as no CPF.
    const qint64 n = TirarEspacos(SomenteNumeros(cpf)).toLongLong(&ok);
    return ok && n != 0;
}

// A column the query did not bring reads as an empty text, so the caller cannot tell it from a
// blank value.
QString Texto(Dataset& ds, const char* campo)
{
    const Field* f = ds.findField(campo);
    return f ? f->asString() : QString();
}
// As with Texto, a column that is absent reads as 0.
double Numero(Dataset& ds, const char* campo)
{
    const Field* f = ds.findField(campo);
    return f ? f->asFloat() : 0;
}

// The customer block of the 10 cm roll: only the rows that hold something.
void BlocoCliente10(QList<QByteArray>& l, const ClienteTextoMovimento& c)
{
    // No registry row was found for the document's customer, so the receipt keeps just the name
    // taken from the document.
    if (!c.existe)
        return;
    // The customer was looked up by `fantasia`, which the receipt has already printed as the
    // client, so an equal name would appear twice.
    if (c.nome != c.fantasia)
        l << Linha("Razao Social:" + Sem(c.nome));
    if (CpfValido(c.cpf)) {
        l << Linha("CPF:" + Sem(c.cpf));
    } else {
        if (!TirarEspacos(c.cgc).isEmpty())
            l << Linha("CNPJ:" + Sem(c.cgc));
        if (!TirarEspacos(c.inscricao).isEmpty())
            l << Linha("INSC:" + Sem(c.inscricao));
    }
    if (!TirarEspacos(c.foneResidencial).isEmpty())
        l << Linha("Telefone Residencial:" + Sem(c.foneResidencial));
    if (!TirarEspacos(c.foneComercial).isEmpty())
        l << Linha("Telefone Comercial:" + Sem(c.foneComercial));
    // The street name decides: `logradouro` and `numero` alone do not bring the row out.
    if (!TirarEspacos(c.endereco).isEmpty())
        l << Linha("Endereco:" + Sem(c.logradouro + " " + c.endereco + " " + c.numero));
    // The CEP depends on the district too; without `bairro` it is not printed.
    if (!TirarEspacos(c.bairro).isEmpty())
        l << Linha("Bairro:" + Sem(c.bairro) + "  CEP:" + Sem(c.cep));
    if (!TirarEspacos(c.referencia).isEmpty() || !TirarEspacos(c.cidade).isEmpty())
        l << Linha("Referencia:" + Sem(c.referencia) + "  - " + Sem(c.cidade));
}

// The payments of the two rolls: paid entries and entries still due, before the card fee.
void PagamentosBobina(QList<QByteArray>& l, const DocumentoTextoMovimento& d, const QString& titulo, int largura)
{
    // Without entries the title and the closing rule are left out as well, not just the rows.
    if (d.parcelas.isEmpty())
        return;
    l << Linha(titulo);
    for (const auto& p : d.parcelas) {
        // Both wordings below print this amount; `real` serves only to choose between paid and
        // due.
        const QString valor = Valor(p.previstoSemTaxa, 8);
        if (p.real > 0)
            l << Linha("    Pago em " + TirarAcentos(p.forma) + " " + d.moeda + ":" + valor);
        else
            l << Linha(" Vencimento:" + p.vencimento + "  Em " + TirarAcentos(p.forma) + " " + d.moeda + ":" + valor);
    }
    l << Linha(Tracos(largura));
}

// Empty entries are still lines to the printer, so each one feeds the paper by a line.
void Vazias(QList<QByteArray>& l, int n)
{
    for (int i = 0; i < n; ++i)
        l << QByteArray();
}

} // namespace

// Builds the line to an exact width that includes the indent. With 65 and 0 the start takes 37
// characters, then come 24 blanks and the 4 of the closing arrow: 65. With 75 and 4 the start
// takes 45, and 26 blanks and the arrow complete 75. A longer text in the middle uses up the
// blanks first and then exceeds the width.
QString AssinaturaBobina(int largura, int recuo)
{
    const QString inicio = Brancos(recuo) + "---->" + Brancos(recuo ? 6 : 2) + "Zefra Farma - www.zefra.com.br";
    return inicio + Brancos(largura - int(inicio.size()) - 4) + "<---";
}

// Works on the caller's own datasets: the item and receivable cursors are moved through all rows
// and put back on the first, not on the row they were at. The customer's name must be read from
// the sale before the registry lookup at the end, which searches by it.
DocumentoTextoMovimento LerDocumentoTexto(TEstoqueArq& arq, const QString& titulo, const QString& sqlParcelas)
{
    DocumentoTextoMovimento d;
    SettingsStore& s = Settings();
    d.empresaNome = s.text("Empresa");
    d.cabecalho2 = s.text("EnderecoEmpresa2");
    d.cabecalho3 = s.text("EnderecoEmpresa1");
    d.titulo = titulo;
    d.moeda = SimboloMoeda;
    d.hoje = DataHoje().toString("dd/MM/yyyy");
    d.agora = QTime::currentTime().toString("hh:mm:ss");
    Dataset& v = arq.Venda;
    d.numero = Texto(v, "Numero");
    d.data = Texto(v, "DATA");
    d.cliente = Texto(v, "cliente");
    d.vendedor = Texto(v, "vendedor");
    d.observacao = Texto(v, "OBSERVACAO");
    d.total = Numero(v, "TOTAL");
    d.descontoTotal = Numero(v, "DESCONTOTOTAL");
    const QString empresa = Texto(v, "empresa");

    // A closed item dataset is not opened here; the document then simply has no items.
    Dataset& itens = arq.Detalhe();
    if (itens.active()) {
        QStringList codigos;
        // The columns are found once; each row reads them in place.
        const auto coluna = [&](const char* nome) -> const Field* { return itens.findField(nome); };
        // These pointers are looked up once and follow the cursor, so they are good only while the
        // dataset stays open. A column that is absent gives null, which the two readers below turn
        // into an empty text or 0.
        const Field *tipo = coluna("tipo"), *codigo = coluna("Codigo"), *fornecedor = coluna("CodigoFornecedor"),
                    *descricao = coluna("Descricao"), *unidade = coluna("Unidade"), *ipi = coluna("ipi"),
                    *qtde = coluna("Qtde"), *preco = coluna("PrecoVenda"), *desconto = coluna("VlDesconto"),
                    *total = coluna("Total");
        const auto texto = [](const Field* f) { return f ? f->asString() : QString(); };
        const auto numero = [](const Field* f) { return f ? f->asFloat() : 0.0; };
        d.itens.reserve(itens.recordCount());
        for (itens.first(); !itens.eof(); itens.next()) {
            ItemTextoMovimento i;
            i.tipo = texto(tipo);
            i.codigo = texto(codigo);
            i.codigoFornecedor = texto(fornecedor);
            i.descricao = texto(descricao);
            i.unidade = texto(unidade);
            i.ipi = numero(ipi);
            i.quantidade = numero(qtde);
            // The quantity is kept twice: as text for the narrow columns, and as a number for the
            // three-decimal column and the division in the customer return.
            i.qtde = TextoGeral(i.quantidade);
            i.precoVenda = numero(preco);
            i.vlDesconto = numero(desconto);
            i.total = numero(total);
            codigos << i.codigo;
            d.itens << i;
        }
        itens.first();
        // The products' location and supplier, read at once for all the items.
        codigos.removeDuplicates();
        // Keyed by product code, holding location and supplier in that order.
        QHash<QString, std::pair<QString, QString>> produtos;
        // Codes go in blocks of 500 to bound the length of each query: 1200 distinct codes make
        // three, of 500, 500 and 200. With no codes the loop does not run, so an empty "in ()" is
        // never sent.
        for (qsizetype inicio = 0; inicio < codigos.size(); inicio += 500) {
            Dataset produto(ConexaoRede());
            produto.setSql("select codigo,localizacao,fornecedor from estoque where empresa=" + ColocarAspas(empresa) +
                           " and codigo in (" + ListaAspas(codigos.mid(inicio, 500)) + ")");
            produto.open();
            for (produto.first(); !produto.eof(); produto.next())
                produtos.insert(Texto(produto, "codigo"), {Texto(produto, "localizacao"), Texto(produto, "fornecedor")});
        }
        // Items sharing a code get the same values. A code missing from the registry gets an empty
        // pair, which prints as blank columns.
        for (auto& i : d.itens) {
            const auto p = produtos.value(i.codigo);
            i.localizacao = p.first;
            i.fornecedor = p.second;
        }
    }

    Dataset& rp = arq.RecPag;
    // An empty `sqlParcelas` means using the receivables as the dataset already holds them.
    // Otherwise the new query replaces the dataset's own, and it is not put back afterwards.
    if (!sqlParcelas.isEmpty()) {
        rp.close();
        rp.setSql(sqlParcelas);
        rp.open();
    }
    if (rp.active()) {
        for (rp.first(); !rp.eof(); rp.next()) {
            ParcelaTextoMovimento p;
            p.documento = Texto(rp, "Documento");
            p.vencimento = Texto(rp, "DATAVENCIMENTO");
            p.pagamento = Texto(rp, "DATAPAGAMENTO");
            p.forma = Texto(rp, "formapagamento");
            p.previsto = Numero(rp, "VALORPREVISTO");
            p.real = Numero(rp, "VALORREAL");
            // The fee is worked out from the stored amount and the entry's payment form. Only the
            // rolls print the result; the letters print `previsto`.
            p.previstoSemTaxa = TaxaAdministracao(p.forma, "R", Texto(rp, "recno"), p.previsto, rp.sql());
            d.parcelas << p;
        }
        rp.first();
    }

    Dataset cli(ConexaoRede());
    // The search is by trade name, not by a key, so when several customers share it just one row
    // is used.
    cli.setSql("select * from cliente where fantasia=" + ColocarAspas(d.cliente) + " limit 0,1");
    cli.open();
    // With no match `existe` stays false and the texts stay empty. The rolls test that flag; the
    // customer return does not and prints its labels with nothing after them.
    if (!cli.isEmpty()) {
        auto& c = d.clienteCadastro;
        c.existe = true;
        c.nome = Texto(cli, "nome");
        c.fantasia = Texto(cli, "fantasia");
        c.cpf = Texto(cli, "cpf");
        c.cgc = Texto(cli, "cgc");
        c.inscricao = Texto(cli, "InscricaoEstadual");
        c.foneResidencial = Texto(cli, "foneresidencial");
        c.foneComercial = Texto(cli, "FoneComercial");
        c.logradouro = Texto(cli, "Logradouro");
        c.endereco = Texto(cli, "Endereco");
        c.numero = Texto(cli, "Numero");
        c.bairro = Texto(cli, "Bairro");
        c.cep = Texto(cli, "Cep");
        c.referencia = Texto(cli, "Referencia");
        c.cidade = Texto(cli, "Cidade");
        c.estado = Texto(cli, "estado");
        c.apelido = Texto(cli, "apelido");
    }
    return d;
}

// Each item takes two lines: the columns, then the description cut to the width. The columns add
// up as 6 + 14 + 16 + 6 + 7 + 11 = 60, plus 5 bars = 65.
QList<QByteArray> LinhasBobina10(const DocumentoTextoMovimento& d)
{
    const int w = 65;
    QList<QByteArray> l;
    l << " "
      << " "
      << " ";
    // Condensed print stays on until the printer is told otherwise, so the lines after this one
    // depend on it without carrying the code themselves.
    l << LinhaCondensada(Centro(d.empresaNome, w));
    l << Linha(Centro(d.cabecalho2, w)) << Linha(Centro(d.cabecalho3, w));
    l << " " << Linha(Centro(d.titulo, w, 45)) << " ";
    l << Linha(Tracos(w));
    l << Linha("Numero  :" + d.numero + " Data:" + d.data);
    l << Linha("Cliente:" + Sem(d.cliente));
    l << Linha("Vendedor:" + TirarAcentos(d.vendedor));
    BlocoCliente10(l, d.clienteCadastro);
    l << Linha(Tracos(w));
    l << Linha("Codigo|Codigo Fabrica|  Localizacao   | Qtde |" + d.moeda + " Unit| " + d.moeda + " Total  ");
    l << Linha(Tracos(w));
    int impressos = 0;
    for (const auto& i : d.itens) {
        // Items of type "R" are neither printed nor counted on the rolls, while both letters list
        // them. The totals come from the document, so skipping a row does not change them.
        if (i.tipo == "R")
            continue;
        ++impressos;
        l << Linha(Esquerda(i.codigo, 6) + "|" + Esquerda(i.codigoFornecedor, 14) + "|" +
                   Esquerda(i.localizacao, 16) + "|" + Esquerda(i.qtde, 6) + "|" +
                   Direita(Valor(i.precoVenda, 7), 7) + "|" + Direita(Valor(i.total, 11), 11));
        l << Linha(TirarAcentos(i.descricao.left(w)));
    }
    l << Linha(Tracos(w));
    l << Linha("Obs:" + TirarAcentos(d.observacao));
    // Counts printed rows, not units: two rows of 10 and 5 units give 2.
    l << Linha(Brancos(44) + "Qtde Itens: " + QString::number(impressos));
    // The total is printed as stored in both cases; the discount is shown beside it and not
    // subtracted here.
    if (d.descontoTotal > 0)
        l << Linha("    Desconto: " + Valor(d.descontoTotal, 8) + "     Total a Pagar: " + Valor(d.total, 8));
    else
        l << Linha(Brancos(33) + "Total a Pagar: " + Direita(Valor(d.total, 9), 9));
    PagamentosBobina(l, d, "--------------------------- Pagamentos --------------------------", w);
    Vazias(l, 2);
    l << Linha(Brancos(16) + "Este Cupom nao tem validade Fiscal");
    l << Linha(Brancos(16) + Tracos(34));
    Vazias(l, 3);
    l << Linha(Tracos(w));
    l << Linha(AssinaturaBobina(w, 0));
    // Feeds the paper on past the signature line.
    Vazias(l, 14);
    return l;
}

// Each item fits one line, with the description inside the row: 6 + 34 + 10 + 6 + 7 + 11 = 74,
// plus 5 bars = 79.
QList<QByteArray> LinhasBobina12(const DocumentoTextoMovimento& d)
{
    const int w = 79;
    QList<QByteArray> l;
    l << " "
      << " "
      << " ";
    l << LinhaCondensada(Centro(d.empresaNome, w));
    l << Linha(Centro(d.cabecalho2, w)) << Linha(Centro(d.cabecalho3, w));
    l << " " << Linha(Centro(d.titulo, w, 45)) << " ";
    l << Linha(Tracos(w));
    l << Linha("Numero  :" + d.numero + " Data:" + d.data);
    l << Linha("Cliente:" + Sem(d.cliente));
    l << Linha("Vendedor:" + TirarAcentos(d.vendedor));
    // Unlike the narrower roll, a customer that was found gets these rows even when the values are
    // blank; only CPF and CNPJ with INSC exclude each other.
    if (const auto& c = d.clienteCadastro; c.existe) {
        l << Linha("Razao Social:" + Sem(c.nome));
        if (CpfValido(c.cpf)) {
            l << Linha("CPF:" + Sem(c.cpf));
        } else {
            l << Linha("CNPJ:" + Sem(c.cgc));
            l << Linha("INSC:" + Sem(c.inscricao));
        }
        l << Linha("Telefone:" + Sem(c.foneResidencial + "/" + c.foneComercial));
        l << Linha("Endereco:" + Sem(c.logradouro + " " + c.endereco + " " + c.numero));
        l << Linha("Bairro:" + TirarAcentos(c.bairro) + "  CEP:" + c.cep);
        l << Linha("Referencia:" + TirarAcentos(c.referencia) + "  - " + TirarAcentos(c.cidade));
    }
    l << Linha(Tracos(w));
    l << Linha("Codigo|            Descricao             |Fornecedor| Qtde |" + d.moeda + " Unit| " + d.moeda +
               " Total  ");
    l << Linha(Tracos(w));
    int impressos = 0;
    for (const auto& i : d.itens) {
        if (i.tipo == "R")
            continue;
        ++impressos;
        // Accents are removed before the cut, so the 34 characters are counted on the text that is
        // printed.
        l << Linha(Esquerda(i.codigo, 6) + "|" + Esquerda(TirarAcentos(i.descricao), 34) + "|" +
                   Esquerda(i.fornecedor, 10) + "|" + Esquerda(i.qtde, 6) + "|" +
                   Direita(Valor(i.precoVenda, 7), 7) + "|" + Direita(Valor(i.total, 11), 11));
    }
    l << Linha(Tracos(w));
    l << Linha("Obs:" + TirarAcentos(d.observacao));
    l << Linha(Brancos(53) + "Qtde Itens: " + QString::number(impressos));
    if (d.descontoTotal > 0)
        l << Linha(Brancos(16) + "Desconto: " + Valor(d.descontoTotal, 8) + Brancos(18) + "Total a Pagar: " +
                   Valor(d.total, 8));
    else
        l << Linha(Brancos(53) + "Total a Pagar: " + Direita(Valor(d.total, 9), 9));
    PagamentosBobina(l, d, "------------------------------- Pagamentos ------------------------------------", w);
    Vazias(l, 3);
    l << Linha(Brancos(20) + Tracos(40) + Brancos(19));
    l << Linha(Brancos(35) + "Assinatura" + Brancos(34));
    Vazias(l, 1);
    l << Linha(Brancos(22) + "Este Cupom nao tem validade Fiscal");
    l << Linha(Brancos(22) + Tracos(34));
    Vazias(l, 3);
    // The indent of 4 and the 71 dashes end at column 75, which is why the signature below is
    // asked for with 75 and 4 rather than with `w`.
    l << Linha(Brancos(4) + Tracos(71));
    l << Linha(AssinaturaBobina(75, 4));
    Vazias(l, 14);
    return l;
}

// The row adds up as 11 + 6 + 35 + 3 + 8 + 10 = 73, plus 7 bars = 80. Code and unit are padded
// without a cut, so a code over 11 characters moves the columns after it.
QList<QByteArray> LinhasCartaRapido(const DocumentoTextoMovimento& d)
{
    const int w = 80;
    QList<QByteArray> l;
    // This blank line turns condensed print on for the whole letter.
    l << LinhaCondensada(" ") << " "
      << " ";
    for (const QString& t : {d.empresaNome, d.cabecalho2, d.cabecalho3})
        l << Linha(CentroInteiro(t, w));
    l << " " << Linha(CentroInteiro(d.titulo, w)) << " " << Linha(Tracos(w));
    l << Linha("| Data: " + d.hoje + " Hora:" + d.agora + "  Numero:" + d.numero + " Vendedor:" +
               TirarAcentos(d.vendedor));
    l << Linha(Tracos(w));
    l << Linha("|  Codigo   | Qtde |            Descricao              |Und|Preco " + d.moeda + "| Total " + d.moeda +
               "  |");
    l << Linha(Tracos(w));
    double descontos = 0;
    for (const auto& i : d.itens) {
        l << Linha("|" + Preenchido(i.codigo, 11) + "|" + Esquerda(i.qtde, 6) + "|" +
                   TirarAcentos(Esquerda(i.descricao, 35)) + "|" + Preenchido(i.unidade, 3) + "|" +
                   Direita(Valor(i.precoVenda, 7), 8) + "|" + Direita(Valor(i.total, 8), 10) + "|");
        // Adds up the line discounts for use when the document has none of its own.
        descontos += i.vlDesconto;
    }
    l << Linha(Tracos(w));
    QString totais;
    // The document's discount wins, and the sum of the lines is the fallback. With no document
    // discount and lines of 1.50 and 2.00, the letter shows 3.50. The total is the stored one
    // either way.
    if (d.descontoTotal > 0)
        totais = "Desconto: " + Valor(d.descontoTotal, 8) + " Total a  Pagar: " + Valor(d.total, 8);
    else if (descontos > 0)
        totais = "Desconto: " + Valor(descontos, 8) + " Total a  Pagar: " + Valor(d.total, 8);
    else
        totais = "Total a Pagar: " + Valor(d.total, 8);
    // Padded on the left so that whichever wording was chosen ends at column 80.
    l << Linha(Direita(totais, w));
    l << Linha("    Cliente     :" + TirarAcentos(d.cliente)) << QByteArray();
    for (const auto& p : d.parcelas)
        l << Linha("  Em " + TirarAcentos(p.forma) + " " + d.moeda + ":" + Valor(p.previsto, 8));
    l << QByteArray() << Linha(Tracos(w));
    Vazias(l, 5);
    return l;
}

// The row's six bars and inner blanks are part of the width: 56 for the description, 13 for the
// code, 12 for the quantity and 16 for each amount are the large columns of the 135. Headings
// repeat the condensed code, while item rows rely on it still being in force.
QList<QByteArray> LinhasCartaRapidaComprimida(const DocumentoTextoMovimento& d)
{
    const int w = 135;
    const auto& c = d.clienteCadastro;
    QList<QByteArray> l;
    l << LinhaCondensada(" ") << " "
      << " ";
    for (const QString& t : {d.empresaNome, d.cabecalho2, d.cabecalho3})
        l << LinhaCondensada(CentroInteiro(t, w));
    // The title is fixed and `titulo` is not used; the date is the day of printing, not the
    // document's.
    l << " " << LinhaCondensada(CentroInteiro("Devolucao do Cliente - " + d.hoje, w)) << " ";
    l << LinhaCondensada(Tracos(w));
    // The cut comes after the cleaning, so the 43 characters are all printable text.
    const auto curto = [](const QString& t) { return Sem(t).left(43); };
    l << LinhaCondensada("Numero     :" + d.numero);
    l << LinhaCondensada("Cliente    :" + curto(d.cliente));
    l << LinhaCondensada("Endereco   :" + curto(c.endereco) + " " + c.numero);
    l << LinhaCondensada("Complemeto :" + curto(c.referencia));
    l << LinhaCondensada("Bairro     :" + curto(c.bairro));
    l << LinhaCondensada("Cidade     :" + TirarAcentos(c.cidade) + "   UF.:" + c.estado);
    l << LinhaCondensada("Telefones  :" + c.foneResidencial + " / " + c.foneComercial);
    l << LinhaCondensada("Contato    :" + TirarAcentos(c.apelido) + "      Vendedor:" + Sem(d.vendedor));
    l << LinhaCondensada(Tracos(w));
    l << LinhaCondensada("                  Descricao do Produto                  |  UND  |   IPI   | Referencia  | "
                         "Quantidade | Valor Unitario |   Valor Total  ");
    l << LinhaCondensada(Tracos(w));
    for (const auto& i : d.itens) {
        // The unit price shown is the price less each unit's share of the line's discount.
        const double unitario = i.quantidade != 0 ? i.precoVenda - i.vlDesconto / i.quantidade : i.precoVenda;
        l << Linha(Esquerda(TirarAcentos(i.descricao), 56) + "|  " + Preenchido(i.unidade, 3) + "  |   " +
                   Preenchido(TextoGeral(i.ipi), 3) + "   |" + Preenchido(i.codigo, 13) + "|" +
                   Direita(TextoFixo(i.quantidade, 3, 9), 12) + "|" + Direita(Valor(unitario, 9), 16) + "|" +
                   Direita(Valor(i.total, 10), 16));
    }
    l << Linha(Tracos(w));
    if (d.descontoTotal > 0)
        l << Linha(Brancos(65) + "  Desconto: " + Valor(d.descontoTotal, 8) + " Total a  Pagar: " +
                   Valor(d.total, 8));
    else
        l << Linha(Brancos(75) + "Total a Pagar: " + Valor(d.total, 8));
    l << QByteArray();
    for (const auto& p : d.parcelas) {
        QString t = "Pag Doc:" + p.documento + "  Venc:" + p.vencimento + "  " + d.moeda + ":" +
                    Valor(p.previsto, 9) + "  " + TirarAcentos(p.forma);
        // Here the payment date marks an entry as paid, where the rolls look at the amount
        // received.
        if (!p.pagamento.trimmed().isEmpty())
            t += "  Pago:" + p.pagamento + "  " + d.moeda + ":" + Valor(p.real, 9);
        l << Linha(t);
    }
    // The observation goes out as one line without being cut to the width.
    l << QByteArray() << Linha(Tracos(w)) << Linha(TirarAcentos(d.observacao));
    Vazias(l, 7);
    return l;
}

// `ok` carries the result from step to step: the first failure skips the writes that remain and
// the normal close, and leads to the branch that drops the job. The user has been told by the time
// false is returned.
bool EnviarLinhasMovimento(const QList<QByteArray>& linhas, bool padrao)
{
    TRAWPrinter& impressora = PrintDos();
    // Without `padrao` the printer name is left as the object already has it.
    if (padrao)
        impressora.GetDefaultPrinter();
    impressora.DocumentTitle = "Movimento";
    bool ok = impressora.Open();
    for (qsizetype i = 0; ok && i < linhas.size(); ++i)
        ok = impressora.WriteLine(linhas.at(i));
    // Closing counts as part of the job, so a failure here is handled like a failed write.
    if (ok)
        ok = impressora.Close();
    if (!ok) {
        // A job cut short is dropped whole rather than printed in part.
        const QString motivo = impressora.lastError();
        // The error text is copied before this call so that dropping the job cannot replace the
        // reason shown to the user.
        impressora.Abort();
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", não foi possível imprimir na impressora [" + impressora.PrinterName +
                            "] " + motivo + " !!!",
                        "Atenção", "ERRO", opcoes);
    }
    return ok;
}
