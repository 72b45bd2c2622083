/*
 * Builds two A4 sheets around a picture: one for a single item with its raw materials, and a quote
 * of the whole order with the photo in its summary. FotoItemProducao finds an item's picture and
 * reports a file it cannot use; the layouts take a ready QImage, so that step comes before them. A
 * null image is accepted and leaves its space blank. As the computed cells run after the layout
 * returns, they hold a shared copy of the order or values copied out of it.
 */
#include "production/layouts_foto_producao.h"

#include "production/regras_impressao.h"

#include <QFile>
#include <QImageReader>
#include <memory>

using namespace report;
using namespace folha;

// The photo stored with the item wins, and the file at caminhofoto is tried only when nothing is
// stored. True with a null foto means there is nothing to draw, as for an item with neither
// source. False comes from a file that cannot be opened or decoded, and erro is written only then.
bool FotoItemProducao(const LinhaImpressa& item, QImage& foto, QString& erro)
{
    // Cleared first, so that an image left from an earlier call is not printed for an item without
    // one.
    foto = {};
    const QByteArray guardada = item.bytes("fotoproduto");
    if (!guardada.isEmpty()) {
        foto = QImage::fromData(guardada);
        return true;
    }
    const QString caminho = item["caminhofoto"].trimmed();
    if (caminho.isEmpty())
        return true;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = "Arquivo [" + caminho + "] não pode ser lido: " + arquivo.errorString();
        return false;
    }
    const QByteArray bytes = arquivo.readAll();
    // Decoding the bytes lets Qt recognise the format from the content instead of the file's
    // extension.
    foto = QImage::fromData(bytes);
    if (foto.isNull()) {
        erro = "Arquivo [" + caminho + "] não é uma imagem válida";
        return false;
    }
    return true;
}

namespace {

// The filled characteristics of an item: caption above value, `porLinha` per row.
double CaracteristicasFoto(Band& b, double y, double largura, const LinhaImpressa& item,
                           const OpcoesFolhaProducao& op, int porLinha)
{
    // porLinha must be at least 1, as it divides here and in the row arithmetic below.
    const double parte = largura / porLinha;
    int posicao = 0;
    for (int i = 0; i < 12; ++i) {
        const QString nn = QString("%1").arg(i + 1, 2, 10, QChar('0'));
        const QString valor = item["caracteristica" + nn];
        if (valor.trimmed().isEmpty())
            continue;
        // posicao counts only the filled characteristics, so blank ones leave no gap. The integer
        // division gives the row and the remainder the column: with 6 per row, the eighth filled
        // one (posicao 7) goes to column 1 of row 1, 30 lower.
        const double x = (posicao % porLinha) * parte;
        const double yy = y + (posicao / porLinha) * 30;
        Texto(b, "QrLb" + nn, {x, yy, parte - 4, 14}, op.titulosCaracteristicas[size_t(i)], Fonte8b);
        Texto(b, "QrDb" + nn, {x, yy + 14, parte - 4, 14}, valor);
        ++posicao;
    }
    // Rounds up to whole rows: 7 filled with 6 per row make (7 + 5) / 6 = 2 rows, or 60, and none
    // filled answers y unchanged.
    return y + ((posicao + porLinha - 1) / porLinha) * 30;
}

void FotoNaFolha(Band& b, const QString& nome, const QRectF& r, const QImage& foto, bool esticar)
{
    // No element is added for a null image. The callers advance their own y regardless, so what
    // follows does not move up.
    if (foto.isNull())
        return;
    b.add({.kind = ElementKind::Picture,
           .name = nome,
           .rect = r,
           .picture = foto,
           .pictureAspect = esticar ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio});
}

// The customer rows; the item sheet captions the address "End:", the order sheet "Endereço:".
double ClienteFoto(Band& b, double y, double w, const OrdemImpressa& o, const QString& documento,
                   const QString& rotuloEndereco)
{
    // The document arrives as a parameter because the two sheets choose it differently: the item
    // sheet from the customer alone, the quote from the customer or the prospect.
    const LinhaImpressa& c = o.cliente;
    y = LinhaCelulas(b, y, w, {{"Nome:", c["fantasia"]}, {"R.Social:", c["nome"]}, {"FAX:", c["fax"]}});
    y = LinhaCelulas(b, y, w,
                     {{"CPF/CNPJ:", documento, "CpfCnpj"},
                      {"Insc.Est.:", c["inscricaoestadual"]},
                      {"Fone Com.", c["fonecomercial"]},
                      {"Res:", c["foneresidencial"]}});
    y = LinhaCelulas(b, y, w, {{rotuloEndereco, c["endereco"] + " n. " + c["numero"]}});
    y = LinhaCelulas(b, y, w, {{"Referência:", c["referencia"] + "-" + c["bairro"] + "-" + c["cidade"]}});
    y = LinhaCelulas(b, y, w,
                     {{"Data:", DataProducao(o.producao["data"]), "QrData"},
                      {"UF:", c["estado"]},
                      {"CEP:", c["cep"]},
                      {"Vendedor:", o.producao["vendedor"]}});
    return LinhaCelulas(b, y, w, {{"Email:", c["email"]}});
}

} // namespace

// Puts everything about the item into the page header and leaves the detail rows to its raw
// materials. When recnoItem matches no item, the sheet still comes out, with blank item cells and
// no raw-material rows.
Report NotaA4Foto(const OrdemImpressa& ordem, qint64 recnoItem, const QImage& foto,
                  const DestinoImpressao& destino, const OpcoesFolhaProducao& op)
{
    auto o = std::make_shared<const OrdemImpressa>(ordem);
    // -1 stands for no item, and the loop that fills the rows checks for it before using the index
    // on materias.
    int indice = -1;
    const LinhaImpressa* item = o->item(recnoItem, &indice);
    Report r = NovaFolhaA4("Ordem de Produção com Foto");
    const double w = LarguraFolha(r);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    CabecalhoOrdem(cab, w, *o, destino, op, o->producao["numero"]);
    double y = ClienteFoto(cab, 66, w, *o,
                           o->cliente.vazia() ? QString() : DocumentoClienteProducao(o->cliente), "End:");
    // The item line.
    y += 4;
    // The length counts only together with width and height. With all three the quantity comes
    // from qtde, with width and height alone from qtdeun, as on the production-order sheet.
    const bool dimensoes = op.alturaLargura;
    const bool comprimento = dimensoes && op.comprimento;
    const double wq = dimensoes ? 30 : 80;
    std::vector<std::pair<QString, double>> cabecalhos = {
        {"Ítem", 40}, {"Código", 80}, {"Descrição", w - 400}, {"UN", 30}, {"Qtde", wq}};
    if (dimensoes) {
        cabecalhos.push_back({"Larg", 50});
        cabecalhos.push_back({"Altu", 50});
    }
    if (comprimento)
        cabecalhos.push_back({"Comp", 50});
    cabecalhos.push_back({"Data Entrega", 80});
    double xc = 0;
    // Stands in for a missing item, so the cells need no null test. It is a local, and the
    // reference to it is good only while this function runs.
    const LinhaImpressa vazio;
    const LinhaImpressa& it = item ? *item : vazio;
    const QString qtde = NumeroSimplesProducao(it.numero(dimensoes && !comprimento ? "qtdeun" : "qtde"));
    // Each value is chosen by its heading's text, and the last branch takes whatever is left,
    // which today is the delivery date. A new column needs its own branch, or it would print that
    // date.
    for (const auto& [texto, largura] : cabecalhos) {
        Texto(cab, {}, {xc, y, largura - 2, 14}, texto, Fonte8b);
        QString valor;
        QString nome;
        if (texto == "Ítem")
            valor = it["item"], nome = "ITEM";
        else if (texto == "Código")
            valor = it["codigo"], nome = "CODIGO";
        else if (texto == "Descrição")
            valor = it["descricao"], nome = "DESCRICAO";
        else if (texto == "UN")
            valor = it["unidade"], nome = "UNIDADE";
        else if (texto == "Qtde")
            valor = qtde, nome = "QrQuantidade";
        else if (texto == "Larg")
            valor = NumeroSimplesProducao(it.numero("largura")), nome = "largura";
        else if (texto == "Altu")
            valor = NumeroSimplesProducao(it.numero("altura")), nome = "altura";
        else if (texto == "Comp")
            valor = NumeroSimplesProducao(it.numero("comprimento")), nome = "comprimento";
        else
            valor = DataProducao(it["dataentrega"]), nome = "DATAENTREGA";
        Texto(cab, nome, {xc, y + 14, largura - 2, 14}, valor);
        xc += largura;
    }
    y += 32;
    // Characteristics in two columns of six.
    double yCar = y;
    // The first six go to the left half and the others to the right, each side counting its own
    // lines so that blanks close up. With 01, 03 and 07 filled, the left has two lines and the
    // right one, and yCar ends at y + 28, under the longer side.
    for (int i = 0, esquerda = 0, direita = 0; i < 12; ++i) {
        const QString nn = QString("%1").arg(i + 1, 2, 10, QChar('0'));
        const QString valor = it["caracteristica" + nn];
        if (valor.trimmed().isEmpty())
            continue;
        const bool ladoEsquerdo = i < 6;
        int& linha = ladoEsquerdo ? esquerda : direita;
        const double xx = ladoEsquerdo ? 0 : w / 2;
        Texto(cab, "QrLb" + nn, {xx, y + linha * 14, 150, 14}, op.titulosCaracteristicas[size_t(i)], Fonte8b);
        Texto(cab, "QrDb" + nn, {xx + 150, y + linha * 14, w / 2 - 154, 14}, valor);
        ++linha;
        yCar = std::max(yCar, y + linha * 14);
    }
    y = yCar + 4;
    // The photo, centred: the stored one or the file's, drawn from this print's own bytes.
    const QString nomeFoto = item && !item->bytes("fotoproduto").isEmpty() ? "QrFoto" : "QrFotoTmp";
    // The picture drawn is the foto argument in both cases; only the element's name changes with
    // whether the item has stored bytes.
    FotoNaFolha(cab, nomeFoto, {(w - 561) / 2, y, 561, 375}, foto, op.esticarFoto);
    // The 375 of the photo plus a gap of 4, kept even when there is no photo to draw.
    y += 379;
    Texto(cab, "BandMateriaPrima", {0, y, w, 16}, "Matéria Prima", Fonte8b);
    cab.height = y + 18;

    std::vector<LinhaFolha> linhas;
    // Only 'M' rows are made, as the item itself is already in the header; this is why the band
    // below needs no beforePrint to sort out row kinds.
    if (indice >= 0)
        for (int m = 0; m < int(o->materias[size_t(indice)].size()); ++m)
            linhas.push_back({'M', indice, m});
    r.source = FonteFolha(linhas);
    const auto mat = MateriaDe(o);
    Band& banda = r.addBand(BandKind::Detail, 16, "A4Band");
    Calculado(banda, "ITEM", {0, 0, 40, 14}, [mat](const ReportRow& row) { return mat(row)["sequencia"]; });
    Calculado(banda, "CODIGO", {42, 0, 78, 14}, [mat](const ReportRow& row) { return mat(row)["codigo"]; });
    Memo(banda, "DESCRICAO", {122, 0, w - 540, 14},
         [mat](const ReportRow& row) { return mat(row)["descricao"]; });
    Calculado(banda, "MEDIDAS", {w - 416, 0, 120, 14}, [mat](const ReportRow& row) {
        return NumeroSimplesProducao(mat(row).numero("largura")) + " X " +
               NumeroSimplesProducao(mat(row).numero("altura"));
    });
    Calculado(banda, "UNIDADE", {w - 294, 0, 36, 14},
              [mat](const ReportRow& row) { return mat(row)["unidade"]; });
    // The area this raw material covers, as on the production-order sheet.
    Calculado(banda, "QrTot", {w - 256, 0, 150, 14}, [mat](const ReportRow& row) {
        const LinhaImpressa& m = mat(row);
        return "T=" + NumeroSimplesProducao(m.numero("altura") * m.numero("largura") * m.numero("qtde"));
    });
    Calculado(banda, "QTDE", {w - 104, 0, 104, 14},
              [mat](const ReportRow& row) { return "Qt=" + NumeroSimplesProducao(mat(row).numero("qtde")); });

    Band& rodape = r.addBand(BandKind::Summary, 20, "Rodape");
    // Copied out here because the memo function runs after the return, when a reference to the
    // local empty item would no longer be valid.
    const QString detalhada = it["detalhada"];
    Memo(rodape, "DETALHADA", {0, 4, w, 14}, [detalhada](const ReportRow&) { return detalhada; });
    LinhaCredito(r.addBand(BandKind::Summary, 14, "RodapeCredito"), 0, w);
    return r;
}

// Lists all the items with their prices, then gathers photo, characteristics, memo and totals in
// summary bands. The main photo is the one passed in, the characteristics are those of the first
// item, and the small photo is that of the last.
Report NotaA4FotoX(const OrdemImpressa& ordem, const QImage& foto, const DestinoImpressao& destino,
                   const OpcoesFolhaProducao& op)
{
    auto o = std::make_shared<const OrdemImpressa>(ordem);
    Report r = NovaFolhaA4("Orçamento com Foto");
    const double w = LarguraFolha(r);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    CabecalhoEmpresa(cab, *o, op);
    BlocoNumero(cab, w, o->producao["numero"], destino.tipo, op.emissao);
    // The prospect's document where no customer has that name, whichever table the customer rows
    // were read from; neither has it: the document cell stays empty.
    double y = ClienteFoto(cab, 66, w, *o, DocumentoClienteOuProspecto(*o), "Endereço:");
    y += 4;
    // The fixed columns add up to 480, so the table fills w. Price and discount are always shown:
    // alturaLargura does not change the columns here as it does on the quote without photo.
    TabelaItens(r, cab, y, w, o,
                {{"Ítem", "item", 40},
                 {"Código", "codigo", 80},
                 {"Descrição", "detalhada", w - 480},
                 {"Und", "unidade", 40},
                 {"Qtde", "qtde", 70},
                 {"Preço R$", "precovenda", 90, true},
                 {"% Des", "desconto", 70},
                 {"Total R$", "total", 90, true}},
                "RLBand1");

    // The summary at the page bottom: the photo panel, the first item's characteristics, the memo.
    Band& fotos = r.addBand(BandKind::Summary, 0, "RodapeFoto");
    double yf = 4;
    FotoNaFolha(fotos, "QrFotoTmp", {(w - 737) / 2, yf, 737, 215}, foto, op.esticarFoto);
    // Moves past the photo's 215 and a gap of 4, with or without a picture.
    yf += 219;
    // Beside it, small, the stored photo of the item the list ends on (the last one).
    if (!o->itens.empty()) {
        const QByteArray ultima = o->itens.back().bytes("fotoproduto");
        if (!ultima.isEmpty()) {
            FotoNaFolha(fotos, "QrFoto", {w - 120, yf, 120, 80}, QImage::fromData(ultima), op.esticarFoto);
            yf += 84;
        }
    }
    if (!o->itens.empty())
        yf = CaracteristicasFoto(fotos, yf, w, o->itens.front(), op, 6);
    // The height is known only now. With no stored photo and 7 filled characteristics it is 4 +
    // 219 + 60 + 2 = 285; a stored photo on the last item adds 84.
    fotos.height = yf + 2;
    // The observation comes first and the payment lines after it, the reverse of the quote without
    // photo, and only when the destination carries the financial flag.
    QStringList memo = {ObservacaoComDestino(o->producao["observacao"], destino)};
    if (destino.financeiro)
        memo << LinhasPagamentoFotoProducao(o->receber, op.moeda);
    MemoFixo(r.addBand(BandKind::Summary, 18, "Rodape"), "QrMemo1", w, memo.join("\n"));
    Band& totais = r.addBand(BandKind::Summary, 84, "RodapeTotais");
    PainelTotais(totais, w,
                 {{"Contato:", o->producao["vendedor"], "Contato"},
                  {"Tel:", o->vendedor["fonecomercial"], "Tel"},
                  {"Entrega:", DataProducao(o->producao["prazoentrega"]), "Entrega"}},
                 SomarItens(*o), *o);
    // The credit line is the last summary band added; the call that moves the four bands down
    // finds them by name and so must come after it.
    LinhaCredito(r.addBand(BandKind::Summary, 14, "RodapeCredito"), 0, w);
    // The photo, characteristics, memo and totals stand at the bottom of the last page.
    NoFimDaUltimaPagina(r, {"RodapeFoto", "Rodape", "RodapeTotais", "RodapeCredito"});
    return r;
}
