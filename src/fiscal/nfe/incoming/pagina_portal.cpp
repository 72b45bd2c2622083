/*
 * Fetches or receives a consultation page, flattens its HTML into cells, fills a note model from
 * them and writes the resulting XML to a folder. BuscarPaginaPortal hands the page to
 * LerPaginaPortal, which checks that it is a result page and then calls ConverterPaginaNFeEmXml.
 * There MontarNFePortal cuts the flattened text at the section headings, in page order, and passes
 * the pieces to the section readers. The readers share the note model, and identification runs
 * first because the emitter's reader keeps a state code already taken from the key. Conversion
 * errors travel as exceptions and become a message in PaginaPortal.
 */
#include "fiscal/nfe/incoming/pagina_portal.h"

#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfe/incoming/leitura_portal.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "fiscal/nfe/legacy/nfe_w.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

using namespace portal;

// Decodes the literals as UTF-8, since the labels carry accents ("Base de Cálculo ICMS") and must
// compare equal to the page's text.
QStringList L(std::initializer_list<const char*> rotulos)
{
    QStringList l;
    for (const char* r : rotulos)
        l << QString::fromUtf8(r);
    return l;
}

void LerIdentificacaoPortal(const QString& g, const QString& r, nfe::TNFe& n)
{
    // The portal writes the key in groups: the blanks between them go, but a character more or
    // less is another key, and the parts read from it would be shifted. Letters stand only in the
    // issuer's places, those of an alphanumeric CNPJ.
    const QString celula = ValorDoRotulo(g, "Chave de acesso", 0);
    const QString chave = LetrasEDigitos(celula).toUpper();
    // A page without a key is accepted: the fields below keep their initial values, and
    // ConverterPaginaNFeEmXml then skips its comparison of keys. A key that is present but not
    // valid stops the conversion.
    if (!chave.isEmpty()) {
        if (!ChaveAcessoValida(chave))
            throw ErroConversaoPortal("Chave de acesso inválida: " + S(celula.left(80)));
        n.infNFe.Id = "NFe" + S(chave);
        n.procNFe.chNFe = S(chave);
        // Offsets count from zero in the 44-character key: state at 0, model at 20, series at 22,
        // code at 35. A key with "35" at 0, "55" at 20 and "001" at 22 gives cUF 35, mod 55 and
        // serie 1. The letters of an alphanumeric CNPJ lie between 6 and 19, outside these slices,
        // so toInt meets digits only.
        n.Ide.cNF = chave.mid(35, 8).toInt();
        // A code of eight zeros is the key's own, not one for the writer to draw.
        n.Ide.cNFZeros = n.Ide.cNF == 0;
        n.Ide.mod = chave.mid(20, 2).toInt();
        n.Ide.serie = chave.mid(22, 3).toInt();
        n.Ide.cUF = chave.left(2).toInt();
    }
    // The number comes from the page and not from the key, which is what lets the later comparison
    // of keys catch a misread one. The bar in the label is the end of the "|&|" separator, so
    // "Número" must open its cell.
    n.Ide.nNF = Inteiro(Digitos(ValorDoRotulo(g, "|Número", 0)));
    n.Ide.procEmi = Codigo(nfe::StrToProcEmi, ValorDoRotulo(g, "Processo ", 2));
    n.Ide.verProc = S(ValorDoRotulo(g, "Versão do Processo", 0));
    n.procNFe.verAplic = n.Ide.verProc;
    n.infNFe.versao = LerValorPortal(ValorDoRotulo(g, "Versão XML", 0), true);
    // An absent or unreadable version counts as 4.00, because the protocol's wrapper is written
    // with this number.
    if (n.infNFe.versao == 0)
        n.infNFe.versao = 4.00;
    n.Ide.tpEmis = Codigo(nfe::StrToTpEmis, ValorDoRotulo(g, "Tipo de Emissão", 1));
    n.Ide.dEmi = DataDaPagina(ValorDoRotulo(g, "Data de Emissão", 0), "Data de emissão");
    const nfe::DataHora saida = DataDaPagina(
        ValorDoRotulo(g, "Data/Hora de Saída ou da Entrada", 0).replace(" às", " "), "Data de saída");
    n.Ide.dSaiEnt = saida;
    n.Ide.hSaiEnt = saida;
    n.Ide.tpImp = Codigo(nfe::StrToTpImp, ValorDoRotulo(r, "Formato de Impressão DANFE", 2));
    n.Ide.finNFe = Codigo(nfe::StrTofinNFe, ValorDoRotulo(g, "Finalidade", 1));
    n.Ide.natOp = S(ValorDoRotulo(g, "Natureza da Operação", 0));
    n.Ide.tpNF = Codigo(nfe::StrTotpNF, ValorDoRotulo(g, "Tipo da Operação", 2));
    n.Ide.indPag = Codigo(nfe::StrToIndicadorPagamento, ValorDoRotulo(g, "Forma de Pagamento", 2));
    const QString digest = ValorDoRotulo(g, "Digest Value da NF-e", 0);
    n.Signature.DigestValue = S(digest);
    n.Signature.SignatureValue = S(digest);
    n.Signature.X509Certificate = S(digest);
    n.procNFe.digVal = S(digest);
    // The events: authorisation or cancellation, then the protocol's number and time.
    const int pe = Achar(g, "Eventos da NF-e");
    // Without an events block the protocol fields stay unset, and the XML is later written without
    // a protocol.
    if (pe >= 0) {
        QString ev = TextoApos(g.mid(pe), Sep, 4);
        if (Achar(ev, "Cancelamento ") < 0) {
            // Achar gives a negative index when there is no separator, and QString::left with a
            // negative length returns the whole string. The max turns that case into an empty
            // cell; the same guard is used for the protocol's number and time.
            const QString celula = ev.left(std::max(0, Achar(ev, Sep)));
            n.procNFe.cStat = 100;
            n.procNFe.xMotivo = celula.contains("Autorização de Uso", Qt::CaseInsensitive)
                                    ? "Autorizado o uso da NF-e"
                                    : "Motivo Desconhecido";
        } else {
            n.procNFe.cStat = 101;
            n.procNFe.xMotivo = "Cancelamento de NF-e homologado";
            // A cancelled note moves on to the "Cancelamento pelo emitente" event, so the number
            // and time read next are those of the cancellation.
            ev = TextoApos(ev, "Cancelamento pelo emitente");
        }
        // From here the text is walked cell by cell: step over the event's name, take the protocol
        // number, step over it, take the time. The steps depend on each other's position and
        // cannot be reordered.
        ev = TextoApos(ev, Sep);
        n.procNFe.nProt = S(ev.left(std::max(0, Achar(ev, Sep))).trimmed());
        ev = TextoApos(ev, Sep);
        n.procNFe.dhRecbto =
            DataDaPagina(ev.left(std::max(0, Achar(ev, Sep))).replace(" às ", " "), "Data do protocolo");
    }
}

// The page's version: only a page with its general data block says it.
QString LerVersaoPortal(const QString& g)
{
    const int p = Achar(g, "Dados Gerais");
    return p < 0 ? QString() : ValorDoRotulo(g.mid(p), "Versão XML", 0);
}

void LerEmitentePortal(const QString& e, nfe::TNFe& n)
{
    auto& emitente = n.Emit;
    emitente.xNome = S(ValorDoRotulo(e, "Nome / Razão Social", 0));
    emitente.xFant = S(ValorDoRotulo(e, "Nome Fantasia", 0));
    emitente.CNPJCPF = S(CnpjSemMascara(ValorDoRotulo(e, "CNPJ", 0)));
    // Street and number share one cell on the page; the call fills both fields from it.
    DividirEndereco(ValorDoRotulo(e, "Endereço", 0), emitente.EnderEmit.xLgr, emitente.EnderEmit.nro);
    emitente.EnderEmit.xBairro = S(ValorDosRotulos(e, {"Bairro/Distrito", "Bairro / Distrito"}, 0));
    // The cell that begins with "CEP": the letters inside a name or a street ("FARMACIA RECEPCAO",
    // "RUA CEPEL") are no label.
    emitente.EnderEmit.CEP = Inteiro(Digitos(ValorDoRotulo(e, Sep + "CEP", 0)));
    const Municipio m = LerMunicipio(e);
    emitente.EnderEmit.cMun = m.cMun;
    // The state taken from the access key wins; the municipality's state is used only when the
    // page gave no key.
    n.Ide.cUF = n.Ide.cUF ? n.Ide.cUF : m.cUF;
    emitente.EnderEmit.xMun = m.xMun;
    emitente.EnderEmit.fone = S(LetrasEDigitos(ValorDosRotulos(e, {" Fone/Fax", "Telefone"}, 0)));
    emitente.EnderEmit.UF = S(ValorDoRotulo(e, Sep + "UF", 0));
    const QString pais = ValorDoRotulo(e, "País", 0);
    // The cell holds a four-character code, a three-character divider and the name: "1058 -
    // BRASIL" gives 1058 from left(4) and "BRASIL" from mid(7). The second argument of Inteiro is
    // the fallback for a cell without a code.
    emitente.EnderEmit.cPais = Inteiro(pais.left(4), 1058);
    if (!pais.isEmpty())
        emitente.EnderEmit.xPais = S(pais.mid(7, 60).trimmed());
    emitente.IE = S(LetrasEDigitos(ValorDoRotulo(e, "Inscrição Estadual", 0)));
    emitente.CRT = Codigo(nfe::StrToCRT, ValorDoRotulo(e, "Código de Regime Tributário", 1));
    n.Ide.cMunFG = Inteiro(ValorDoRotulo(e, "Município da Ocorrência do Fato Gerador do ICMS", 0));
}

// A pickup or delivery place of the recipient's section.
void LerLocal(const QString& t, nfe::TLocal& local)
{
    local.CNPJCPF = S(CnpjSemMascara(ValorDosRotulos(t, {"CNPJ / CPF", "CNPJ/CPF", "CNPJ", "CPF"}, 0)));
    DividirEndereco(ValorDoRotulo(t, "Logradouro", 0), local.xLgr, local.nro);
    local.xBairro = S(ValorDosRotulos(t, {"Bairro/Distrito", "Bairro / Distrito", "Bairro"}, 0));
    const Municipio m = LerMunicipio(t);
    local.cMun = m.cMun;
    local.xMun = m.xMun;
    local.UF = S(ValorDoRotulo(t, Sep + "UF", 0));
}

// The section is taken by value because it is shortened on the way: the places are read first,
// then the recipient from what is left.
void LerDestinatarioPortal(QString d, nfe::TNFe& n)
{
    const int entrega = Achar(d, "Local de Entrega");
    if (entrega >= 0)
        LerLocal(d.mid(entrega).chopped(1), n.Entrega);
    const int retirada = Achar(d, "Local de Retirada");
    if (retirada >= 0) {
        QString t = d.mid(retirada);
        // The pickup text stops at a delivery heading that follows it, so a label the pickup place
        // lacks is not answered from the delivery place.
        const int fim = Achar(t, "Local de Entrega");
        if (fim >= 0)
            t = t.left(fim);
        LerLocal(t, n.Retirada);
        // The recipient's part ends where the pickup block begins; otherwise a missing CNPJ or UF
        // of the recipient would be filled from that place.
        d = d.left(retirada);
    }
    auto& dest = n.Dest;
    dest.xNome = S(ValorDoRotulo(d, "Nome / Razão social", 0));
    dest.email = S(ValorDoRotulo(d, "E-mail", 0));
    dest.CNPJCPF = S(CnpjSemMascara(ValorDosRotulos(d, {"CNPJ/CPF", "CNPJ", "CPF"}, 0)));
    DividirEndereco(ValorDoRotulo(d, "Endereço", 0), dest.EnderDest.xLgr, dest.EnderDest.nro);
    dest.EnderDest.xBairro = S(ValorDosRotulos(d, {"Bairro/Distrito", "Bairro / Distrito"}, 0));
    dest.EnderDest.CEP = Inteiro(Digitos(ValorDoRotulo(d, Sep + "CEP", 0)));
    const Municipio m = LerMunicipio(d);
    dest.EnderDest.cMun = m.cMun;
    dest.EnderDest.xMun = m.xMun;
    dest.EnderDest.fone = S(LetrasEDigitos(ValorDosRotulos(d, {" Fone/Fax", "Telefone"}, 0)));
    dest.EnderDest.UF = S(ValorDoRotulo(d, Sep + "UF", 0));
    const QString pais = ValorDoRotulo(d, "País", 0);
    dest.EnderDest.cPais = Inteiro(pais.left(4), 1058);
    if (!pais.isEmpty())
        dest.EnderDest.xPais = S(pais.mid(7, 60).trimmed());
    dest.IE = S(LetrasEDigitos(ValorDoRotulo(d, "Inscrição estadual", 0)));
}

// Gets the same text as the recipient's reader, because the totals stand between the recipient's
// heading and the transport heading.
void LerTotaisPortal(const QString& d, nfe::TNFe& n)
{
    auto& t = n.Total.ICMSTot;
    // Labels listed together are alternative wordings of one total, such as "Valor Total dos
    // Produtos" and "Valor dos Produtos".
    const auto v = [&](std::initializer_list<const char*> rotulos) { return NumeroDoRotulo(d, L(rotulos)); };
    t.vBC = v({"Base de Cálculo ICMS"});
    t.vICMS = v({"Valor do ICMS"});
    t.vBCST = v({"Base de Cálculo ICMS ST"});
    t.vST = v({"Valor ICMS Substituição"});
    t.vFCP = v({"Valor Total do FCP"});
    t.vFCPST = v({"Valor Total do FCP retido por ST"});
    t.vFCPSTRet = v({"Valor Total do FCP retido por anteriormente por ST"});
    t.vProd = v({"Valor Total dos Produtos", "Valor dos Produtos"});
    t.vFrete = v({"Valor do Frete"});
    t.vSeg = v({"Valor do Seguro"});
    t.vOutro = v({"Outras Despesas Acessórias"});
    t.vIPI = v({"Valor Total do IPI"});
    t.vNF = v({" Valor Total da NFe"});
    t.vDesc = v({"Valor Total dos Descontos", "Valor dos Descontos"});
    t.vII = v({"Valor do II"});
    t.vPIS = v({"Valor do PIS"});
    t.vCOFINS = v({"Valor da COFINS"});
    t.vTotTrib = v({"Valor Aproximado dos Tributos"});
}

void LerTransportePortal(const QString& t, nfe::TNFe& n)
{
    auto& transp = n.Transp;
    // Only the digits of the cell reach the conversion, so the description after the code does not
    // matter.
    transp.modFrete = Codigo(nfe::StrTomodFrete, Digitos(ValorDoRotulo(t, "Modalidade do Frete", 0)));
    // Without a carrier block the carrier and vehicle fields are left untouched, but the volumes
    // below are still read.
    if (Achar(t, "Transportador") >= 0) {
        auto& tr = transp.transporta;
        tr.CNPJCPF = S(CnpjSemMascara(ValorDoRotulo(t, "CNPJ", 0)));
        tr.xNome = S(ValorDoRotulo(t, "Razão Social / Nome", 0));
        tr.IE = S(ValorDoRotulo(t, "Inscrição Estadual", 0));
        tr.xEnder = S(ValorDoRotulo(t, "Endereço Completo", 0));
        tr.xMun = S(ValorDoRotulo(t, "Município", 0));
        // The state and the plate are the cells that begin with their labels, as for the parties:
        // the letters inside a name or a street ("TRANSPORTES BUFALO", "RUA RUFINO", "PLACAR
        // TRANSPORTES") are no label.
        tr.UF = S(ValorDoRotulo(t, Sep + "UF", 0));
        transp.veicTransp.placa = S(ValorDoRotulo(t, Sep + "Placa", 0));
        // The page's single UF cell serves for both the carrier and the vehicle.
        transp.veicTransp.UF = tr.UF;
    }
    const int pv = Achar(t, "VOLUMES");
    if (pv < 0)
        return;
    // Each volume starts at its quantity: a volume without a seal, or with a cell more, never
    // shifts the reading of the next one.
    QString volumes = TextoApos(Entre(t.mid(pv), "VOLUMES", "Dados de Cobrança"), "Peso Bruto" + Sep);
    while (volumes.size() > 4) {
        const int q = Achar(volumes, "Quantidade");
        if (q < 0)
            break;
        // Drops whatever precedes the quantity, so the current volume's label stands at position
        // 0.
        volumes = volumes.mid(q);
        // The search starts at 1 to pass over the label at position 0; from 0 it would find the
        // current volume again and the loop would not advance.
        const int proxima = Achar(volumes, "Quantidade", 1);
        const QString v = proxima < 0 ? volumes : volumes.left(proxima);
        volumes = proxima < 0 ? QString() : volumes.mid(proxima);
        const int quantidade = Inteiro(ValorDoRotulo(v, "Quantidade", 0));
        // A quantity of zero or one that cannot be read ends the list, and no volume is added for
        // it.
        if (quantidade == 0)
            break;
        auto& vol = transp.vol.New();
        vol.qVol = quantidade;
        vol.esp = S(ValorDoRotulo(v, "Espécie", 0));
        vol.marca = S(ValorDosRotulos(v, {"Marca dos Volumes", "Marca"}, 0));
        vol.nVol = S(ValorDoRotulo(v, "Numeração", 0));
        vol.pesoL = Numero(ValorDoRotulo(v, "Peso Líquido", 0));
        vol.pesoB = Numero(ValorDoRotulo(v, "Peso Bruto", 0));
        const QString lacre = ValorDoRotulo(v, "Número do Lacre 1", 0);
        // A seal entry is created only for a cell with text, so a volume without a seal carries no
        // empty one.
        if (!lacre.trimmed().isEmpty())
            vol.lacres.New().nLacre = S(lacre);
    }
}

void LerFaturaPortal(const QString& t, nfe::TNFe& n)
{
    // The invoice's labels ("Número", "Valor Original") are searched only between the two
    // headings, which keeps similar labels of the transport and volume blocks out.
    const QString fatura = Entre(t, "Fatura", "Duplicatas");
    if (fatura.isEmpty())
        return;
    n.Cobr.fat.nFat = S(ValorDoRotulo(fatura, "Número", 0));
    n.Cobr.fat.vOrig = Numero(ValorDoRotulo(fatura, "Valor Original", 0));
    n.Cobr.fat.vDesc = Numero(ValorDoRotulo(fatura, "Valor do Desconto", 0));
    n.Cobr.fat.vLiq = Numero(ValorDoRotulo(fatura, "Valor Líquido", 0));
}

void LerDuplicatasPortal(const QString& t, nfe::TNFe& n, const QString& versao)
{
    if (Achar(t, "Duplicatas") < 0)
        return;
    // The block that follows the instalments depends on the layout: the payments in 4.00, the
    // additional information otherwise. With the wrong end mark, cells of the next block would be
    // read as instalments.
    QString dups =
        Entre(t, "Duplicatas", versao == "4.00" ? "Formas de Pagamento" : "Informações Adicionais");
    // Skips the column headings, of which "Valor" is the last, so the text starts at the first
    // instalment's number.
    dups = TextoApos(dups, "Valor" + Sep);
    do {
        auto& d = n.Cobr.dup.New();
        // ProximaCelula takes a cell off the front of the text, so the three calls must follow the
        // column order: number, due date, value. For "001|&|10/05/2024|&|150,00" they give those
        // three fields in turn.
        d.nDup = S(ProximaCelula(dups));
        d.dVenc = DataDaPagina(ProximaCelula(dups), "Data de vencimento da duplicata");
        d.vDup = Numero(ProximaCelula(dups));
    } while (dups.size() > 4);
}

// The payments of a page of the current layout: six cells each (the form's code, the value and
// four cells of card data this reading leaves aside); a row whose first cell is not a code is a
// heading repeated before the next payment.
void LerPagamentosPortal(const QString& t, nfe::TNFe& n)
{
    if (Achar(t, "Formas de Pagamento") < 0)
        return;
    QString pags =
        TextoApos(Entre(t, "Forma de Pagamento", "Informações Adicionais"), "Número de autorização" + Sep);
    do {
        // A heading reads as zero while a code such as "01" reads as 1, so zero marks a repeated
        // heading row; its six cells are skipped before the payment is read.
        if (LerValorPortal(pags.left(std::max(0, Achar(pags, Sep)))) == 0)
            pags = TextoApos(pags, Sep, 6);
        auto& p = n.pag.New();
        QString codigo = ProximaCelula(pags);
        // The form codes have two digits, and the page may drop the leading zero: "1" becomes "01"
        // before the lookup.
        if (codigo.size() == 1 && codigo[0].isDigit())
            codigo.prepend('0');
        p.tPag = Codigo(nfe::StrToFormaPagamento, codigo);
        p.vPag = Numero(ProximaCelula(pags));
        p.tpIntegra = tiPagNaoIntegrado;
        // The code and the value are already consumed; these four cells complete the row of six
        // and leave the text at the next one.
        pags = TextoApos(pags, Sep, 4);
    } while (pags.size() > 4);
}

void LerAvulsaPortal(const QString& t, nfe::TNFe& n)
{
    // Most labels here also occur elsewhere on a page, so nothing is read unless the block's own
    // heading is present.
    if (Achar(t, "Dados de Nota Fiscal Avulsa") < 0)
        return;
    auto& a = n.Avulsa;
    // The bar that opens these labels is the last character of the "|&|" separator: a label must
    // begin its cell, and "UF" inside a word does not match.
    a.xOrgao = S(ValorDoRotulo(t, "|Órgão Emitente", 0));
    a.CNPJ = S(CnpjSemMascara(ValorDoRotulo(t, "|CNPJ", 0)));
    a.repEmi = S(ValorDoRotulo(t, "|Repartição Fiscal do Emitente", 0));
    a.matr = S(ValorDoRotulo(t, "|Matrícula do Funcionário", 0));
    a.xAgente = S(ValorDoRotulo(t, "|Nome do Funcionário", 0));
    a.fone = S(ValorDoRotulo(t, "|Fone / Fax", 0));
    a.UF = S(ValorDoRotulo(t, "|UF", 0));
    a.nDAR = S(ValorDoRotulo(t, "|Número do Documento Arrecadação", 0));
    a.vDAR = Numero(ValorDoRotulo(t, "|Valor Total do Documento Arrecadação", 0));
    a.dEmi = DataDaPagina(ValorDoRotulo(t, "|Data de Emissão do Documento Arrecadação", 0),
                          "Data do documento de arrecadação");
}

void LerInfCplPortal(const QString& t, nfe::TNFe& n)
{
    // "Descrição" is a label used by more than one block, so the search starts at this block's
    // heading and not at the beginning of the text.
    const int p = Achar(t, "Informações Complementares de Interesse do Contribuinte");
    if (p >= 0)
        n.InfAdic.infCpl = S(ValorDoRotulo(t.mid(p), "Descrição" + Sep, 0));
}

void LerInfFiscoPortal(const QString& r, nfe::TNFe& n)
{
    const int p = Achar(r, "Informações Adicionais de Interesse do Fisco");
    if (p >= 0)
        n.InfAdic.infAdFisco = S(ValorDoRotulo(r.mid(p), "Descrição", 0));
}

// The protocol that follows the note, from the page's events.
QString Protocolo(const nfe::TNFe& n, const QString& versao)
{
    // The XML is put together as plain text, so each value read from the page is escaped; an "&"
    // in a reason would otherwise make the document malformed.
    const auto x = [](const std::string& t) { return QString::fromStdString(t).toHtmlEscaped(); };
    return "<protNFe versao=\"" + versao + "\"><infProt><tpAmb>1</tpAmb><verAplic>" + x(n.procNFe.verAplic) +
           "</verAplic><chNFe>" + x(n.procNFe.chNFe) + "</chNFe><dhRecbto>" +
           x(n.procNFe.dhRecbto.dataHora()) + "</dhRecbto><nProt>" + x(n.procNFe.nProt) + "</nProt><digVal>" +
           x(n.procNFe.digVal) + "</digVal><cStat>" + QString::number(n.procNFe.cStat) + "</cStat><xMotivo>" +
           x(n.procNFe.xMotivo) + "</xMotivo></infProt></protNFe>";
}

// The entities the portal writes in its texts ("O&#39;BRIEN", "&quot;", "&lt;"), in one pass so
// "&amp;lt;" stays the text "&lt;". A no-break space goes, as the cells never need it; a line break
// or other control written as a number is a blank, never a new cell; a number that is no
// character stays as written.
QString DecodificarEntidades(const QString& texto)
{
    // The digit limits keep the number within 32 bits: at most 9999999 in decimal and FFFFFF in
    // hexadecimal, so toUInt cannot overflow.
    static const QRegularExpression entidade(
        "&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos|nbsp);");
    static const QHash<QString, QString> nomes = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                  {"quot", "\""}, {"apos", "'"}, {"nbsp", ""}};
    QString r;
    qsizetype de = 0;
    for (auto it = entidade.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the plain text between the previous entity and this one. Replacements go straight
        // to the result and are not scanned again, which is what makes this a single pass.
        r += QStringView(texto).mid(de, m.capturedStart() - de);
        de = m.capturedEnd();
        const QString nome = m.captured(1);
        if (!nome.startsWith('#')) {
            r += nomes.value(nome);
            continue;
        }
        bool ok = false;
        const bool hexa = nome.size() > 1 && (nome[1] == 'x' || nome[1] == 'X');
        // "#39" is read from its second character as decimal 39, and "#x27" from its third as
        // hexadecimal 27, also 39: both give an apostrophe.
        const uint c = hexa ? nome.mid(2).toUInt(&ok, 16) : nome.mid(1).toUInt(&ok, 10);
        if (!ok || c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            r += m.captured(0);
        else if (c < 0x20 || c == 0x7F)
            r += ' ';
        else {
            // A code above FFFF needs two UTF-16 units, which fromUcs4 produces and a single QChar
            // could not hold.
            const char32_t u = c;
            r += QString::fromUcs4(&u, 1);
        }
    }
    r += QStringView(texto).mid(de);
    return r;
}

} // namespace

QString AchatarPaginaPortal(const QString& html)
{
    const QString maiusculas = html.toUpper();
    QString corpo = html;
    const int b = int(maiusculas.indexOf("<BODY"));
    if (b >= 0) {
        const int g = int(maiusculas.indexOf('>', b));
        const int f = int(maiusculas.lastIndexOf("</BODY"));
        corpo = html.mid(g + 1, (f > g ? f : html.size()) - g - 1);
    }
    // The source's own line breaks go first, so the ones added below, before block tags, are the
    // only cell boundaries.
    corpo.remove('\r').remove('\n');
    static const QRegularExpression brancos(" {2,}");
    corpo.replace(brancos, " ");
    // The character after the tag's name is part of the match, so "<p" does not match "<param"; it
    // is put back as \2. Inline tags such as span start no cell.
    static const QRegularExpression blocos("<(td|tr|li|h1|ul|div|p|table|tbody|fieldset)([\\s>])",
                                           QRegularExpression::CaseInsensitiveOption);
    corpo.replace(blocos, "\n<\\1\\2");
    static const QRegularExpression marcas("<[^>]*>");
    corpo.remove(marcas);
    QStringList linhas;
    for (const QString& l : corpo.split('\n')) {
        const QString t = l.trimmed();
        // Lines with braces, "function" or "document" are treated as script or style text and
        // dropped along with the blank ones.
        if (t.isEmpty() || t == "&nbsp;" || t.contains("function") || t.contains("document") ||
            t.contains('{') || t.contains('}'))
            continue;
        linhas << t;
    }
    // Decoded only after the tags are gone, or "&lt;B&gt;" in a product's name would be removed as
    // a tag. The separator comes last: "<td>A &lt;B&gt;</td><td>1</td>" ends as "A <B>|&|1".
    QString achatado = DecodificarEntidades(linhas.join('\n'));
    achatado.replace('\n', Sep);
    return achatado;
}

// Each cut works on what the previous one left over, so the order of the headings here must match
// the page's. A reader sees only its own section, which is why labels such as "CNPJ" can repeat
// from one section to another.
void MontarNFePortal(const QString& texto, nfe::TNFe& n)
{
    auto [g, r] = SepararNoRotulo("Dados do Emitente", texto);
    // With no text before an emitter heading, the identification labels are searched in the whole
    // page.
    if (g.isEmpty())
        g = texto;
    LerIdentificacaoPortal(g, r, n);
    const QString versao = LerVersaoPortal(g);
    LerInfFiscoPortal(r, n);
    // The recipient's section goes by either of two headings; the one present on the page is
    // chosen as the cut.
    auto [emitente, resto] = SepararNoRotulo(
        Achar(r, "Dados do Remetente") >= 0 ? "Dados do Remetente" : "Dados do destinatário", r);
    LerEmitentePortal(emitente.isEmpty() ? r : emitente, n);
    auto [destinatario, resto2] = SepararNoRotulo("Dados do Transporte", resto);
    LerDestinatarioPortal(destinatario, n);
    LerTotaisPortal(destinatario, n);
    auto [transporte, produtos] = SepararNoRotulo("Dados dos Produtos e Serviços", resto2);
    LerTransportePortal(transporte, n);
    // Billing, payments, the one-off note data and the additional information all stand between
    // the transport and product headings, so these readers get the same text.
    LerFaturaPortal(transporte, n);
    if (versao == "4.00")
        LerPagamentosPortal(transporte, n);
    LerDuplicatasPortal(transporte, n, versao);
    LerAvulsaPortal(transporte, n);
    LerInfCplPortal(transporte, n);
    LerProdutosPortal(produtos.mid(87), n, versao);
}

QString ConverterPaginaNFeEmXml(const QString& html)
{
    nfe::TNFe n;
    MontarNFePortal(AchatarPaginaPortal(html), n);
    // Taken before the writer runs, so the comparison below uses the key as the page gave it.
    const std::string chavePagina = n.procNFe.chNFe;
    nfe::TNFeW escritor(n);
    escritor.GerarXml();
    // The writer forms the key again from the number, series, date, emitter and code read from
    // the page: a key other than the page's means one of them was misread, and the purchase would
    // be filed under a note that does not exist.
    if (!chavePagina.empty() && escritor.ChaveNFe != chavePagina)
        throw ErroConversaoPortal("A chave de acesso da página (" + chavePagina +
                                  ") não confere com os dados lidos da nota (" + escritor.ChaveNFe + ")");
    QString xml = escritor.Gerador.ArquivoFormatoXML;
    // The protocol is added only when the page gave its number and the writer has not already
    // wrapped the note. Two fixed decimals turn a version of 4 into "4.00".
    if (!n.procNFe.nProt.empty() && !xml.contains("<nfeProc")) {
        const QString v = QString::number(n.infNFe.versao, 'f', 2);
        xml = "<nfeProc versao=\"" + v + "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + xml +
              Protocolo(n, v) + "</nfeProc>";
    }
    return xml;
}

QString EnderecoConsultaPortal(const QString& base, const QString& chave)
{
    // The key with the letters of an issuer's alphanumeric CNPJ: the portal knows the note by it.
    return base + "/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=&nfe=" +
           ChaveDoId(chave);
}

bool PaginaResultadoPortal(const QString& html)
{
    // The result page is told by an element of the body whose class is "aba_container" (case
    // ignored): the captcha page may name that class in its styles or scripts without having one.
    const qsizetype corpo = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    // The class must be the attribute's whole value, quoted or not. The blank required before
    // "class" rules out names such as "data-class", and the lookahead rules out an unquoted
    // "aba_container2".
    static const QRegularExpression elemento(
        QStringLiteral("<[a-z][a-z0-9]*\\s(?:[^>]*?\\s)?class\\s*=\\s*(?:\"\\s*aba_container\\s*\"|'\\s*aba_"
                       "container\\s*'|"
                       "aba_container(?=[\\s/>]))"),
        QRegularExpression::CaseInsensitiveOption);
    return elemento.match(html, corpo < 0 ? 0 : corpo).hasMatch();
}

PaginaPortal LerPaginaPortal(const QString& html, const QString& chave, const QString& pasta)
{
    PaginaPortal r;
    // Any other page comes back with both flags false and no message, which tells it apart from a
    // failed conversion.
    if (!PaginaResultadoPortal(html))
        return r;
    r.resultado = true;
    try {
        const QString corpo = AchatarPaginaPortal(html);
        // Checked before the conversion, because an empty body is a success without a file and not
        // an error.
        if (corpo.trimmed().isEmpty()) {
            r.sucesso = true;
            return r;
        }
        const QString xml = ConverterPaginaNFeEmXml(html);
        QDir().mkpath(pasta);
        // Named by the key as the purchase entry reads it back, letters and all.
        r.arquivo = QDir(pasta).filePath(ChaveDoId(chave) + ".XML");
        QFile f(r.arquivo);
        // The write is buffered: a full disk shows only at the flush.
        const QByteArray dados = xml.toUtf8();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() ||
            !f.flush()) {
            r.mensagem = "Verifique o Diretório de Dowload do XML!\r" + pasta;
            r.arquivo.clear();
        }
        r.sucesso = true;
    } catch (const std::exception& e) {
        r.mensagem = "Erro ao recuperar dados: " + QString::fromUtf8(e.what());
        // On a conversion error `resultado` stays true and `sucesso` false, and no file name is
        // returned.
        r.arquivo.clear();
    }
    return r;
}

PaginaPortal BuscarPaginaPortal(const QString& base, const QString& chave, const QString& pasta)
{
    try {
        const QByteArray pagina = HttpGet(EnderecoConsultaPortal(base, chave), 30);
        return LerPaginaPortal(QString::fromUtf8(pagina), chave, pasta);
    } catch (const std::exception& e) {
        // A transport failure leaves `resultado` false, as the captcha page does; the filled
        // message is what distinguishes them.
        PaginaPortal r;
        r.mensagem = "Erro ao recuperar dados: " + QString::fromUtf8(e.what());
        return r;
    }
}
