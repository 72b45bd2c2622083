/*
 * Turns the cancellation of a CF-e into XML and back, keeping its fields and one stored text
 * together. Generating runs the writer over the document and stores what it produced; loading runs
 * the reader, which clears the document, fills it from the text and then leaves that text to be
 * stored as received. A later change to a field does not reach the stored text until GerarXML runs
 * again or ClearSessao empties it. The writer has two forms, the short request for the device and
 * the whole document, and records bad values as alerts while it goes on writing. The reader raises
 * an error on a malformed number instead.
 */
#include "fiscal/sat/document/cfe_canc.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/sat/document/cfe_canc_xml.h"
#include "fiscal/sat/document/texto_sat.h"

#include <optional>

namespace cfecanc {

TCFeCanc::TCFeCanc()
{
    Clear();
}

// Resets the keys, the issuer and the till, then leaves the rest to ClearSessao. The formatting
// options (RetirarAcentos, IdentarXML and the like) are not touched, so they survive a load, which
// starts with this call.
void TCFeCanc::Clear()
{
    // The cancellation's own date-time stays: it is set with the request and read with the answer.
    infCFe.versao = 0;
    infCFe.ID.clear();
    infCFe.chCanc.clear();
    ide.cUF = 0;
    ide.mod = 0;
    ide.nserieSAT = 0;
    ide.numeroCaixa = 0;
    ide.CNPJ.clear();
    ide.signAC.clear();
    Emit = TEmit();
    ClearSessao();
}

// Empties what belongs to one cancellation and keeps infCFe, the issuer, the software house and
// the till number. Emptying xml_ matters as much as the fields: otherwise AsXMLString would go on
// returning the previous document.
void TCFeCanc::ClearSessao()
{
    xml_.clear();
    NomeArquivo.clear();
    ide.cNF = 0;
    ide.nCFe = 0;
    ide.Emissao.Clear();
    ide.cDV = 0;
    ide.assinaturaQRCODE.clear();
    dest = TDest();
    total = TTotal();
    infAdic.obsFisco.Clear();
    Signature.Clear();
}

// With nothing stored this generates the whole document, never the request. A caller that wants
// the request must run GerarXML(true) first; its text is then the one returned here.
QString TCFeCanc::AsXMLString()
{
    if (xml_.isEmpty())
        GerarXML(false);
    return xml_;
}

// Replaces the stored text on each call. The writer's result is not looked at, so a text with
// alerts is stored and returned like any other.
QString TCFeCanc::GerarXML(bool ApenasDadosEntrada)
{
    TCFeCancW w(*this);
    w.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = IdentarXML;
    w.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    w.GerarXML(ApenasDadosEntrada);
    xml_ = w.Gerador.ArquivoFormatoXML;
    return xml_;
}

// The text is stored last because LerXml clears the document, xml_ included. If the reader raises
// an error, the fields read so far stay filled and xml_ stays empty.
void TCFeCanc::SetXMLString(const QString& xml)
{
    TCFeCancR r(*this);
    r.Leitor.Arquivo = xml;
    r.LerXml();
    xml_ = xml;
}

// NomeArquivo changes after the write, so an exception while writing leaves the earlier name in
// place.
bool TCFeCanc::SaveToFile(const QString& arquivo)
{
    cfe::GravarTextoXml(arquivo, AsXMLString());
    NomeArquivo = arquivo;
    return true;
}

namespace {

// The descriptions carry accents in UTF-8, where one accented letter takes two bytes; read as
// Latin-1 each would become two wrong characters.
QString TxCanc(const char* t)
{
    return QString::fromUtf8(t);
}

// Sizes are narrowed to qint16, so they must stay below 32768; the largest passed here is 441.
void campo(TGerador& g, TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
           int ocorrencias, const QVariant& valor, const char* descricao)
{
    g.wCampo(tipo, TxCanc(id), TxCanc(tag), qint16(minimo), qint16(maximo), qint16(ocorrencias), valor,
             TxCanc(descricao));
}

} // namespace

TCFeCancW::TCFeCancW(TCFeCanc& canc) : CFeCanc(canc) {}

// The request holds chCanc, the software house, signAC and the till number, with emit and total as
// empty groups; the other fields need the whole form, save the consumer's number in old layouts.
// Groups open by name and close by the name after a slash, so each opening needs its closing on
// both paths. Returns true when no alert was recorded.
bool TCFeCancW::GerarXML(bool ApenasDadosEntrada)
{
    const bool whole = !ApenasDadosEntrada;
    TGerador& g = Gerador;
    // A second run on the same writer must start empty: a leftover alert would make the result
    // false for a good document.
    g.ArquivoFormatoXML.clear();
    g.ArquivoFormatoTXT.clear();
    g.ListaDeAlertas.clear();
    const TInfCFe& inf = CFeCanc.infCFe;
    const double versao = inf.versao;

    g.wGrupo(QStringLiteral("CFeCanc"));
    QString abertura = QStringLiteral("infCFe");
    if (whole) {
        // The attributes travel inside the group name, so their values are escaped here. A version
        // of 0.07 gives versao="0.07", with two decimals.
        abertura += QStringLiteral(" versao=\"") + QString::number(versao, 'f', 2) + QStringLiteral("\" ");
        abertura += QStringLiteral(" Id=\"") + EscaparXml(inf.ID) + QStringLiteral("\" ");
    }
    abertura += QStringLiteral(" chCanc=\"") + EscaparXml(inf.chCanc) + QLatin1Char('"');
    g.wGrupo(abertura);
    if (whole) {
        // Eight and six characters against a rule of ten and eight: a present date or time
        // always carries the size alert.
        campo(g, ctDataCompacta, "A07", "dEmi", 10, 10, 0, QDateTime(inf.dEmi(), QTime(0, 0)),
              "Data de emissão");
        campo(g, ctHoraCompacta, "A08", "hEmi", 8, 8, 0, QDateTime(DataZero(), inf.hEmi()),
              "Hora de emissão");
    }

    const Tide& ide = CFeCanc.ide;
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    if (whole) {
        // An unknown state code adds an alert, but the field is written all the same.
        campo(g, ctInteiro, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
        if (!ValidarCodigoUF(ide.cUF))
            g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), TxCanc("Código IBGE da UF"),
                      TxCanc("Conteúdo inválido"));
        // Handed over as text because the leading zeros count: 42 goes out as 000042.
        campo(g, ctTexto, "B03", "cNF", 6, 6, 1, InteiroComZeros(ide.cNF, 6), "Código do Documento Fiscal");
        campo(g, ctInteiro, "B04", "mod", 2, 2, 1, ide.mod, "Modelo do Documento Fiscal");
        campo(g, ctInteiro, "B05", "nserieSAT", 9, 9, 1, ide.nserieSAT, "Série do Documento Fiscal");
        campo(g, ctInteiro, "B06", "nCFe", 6, 6, 1, ide.nCFe, "Número do Cupom Fiscal Eletronico");
        campo(g, ctDataCompacta, "B07", "dEmi", 10, 10, 1, QDateTime(ide.dEmi(), QTime(0, 0)),
              "Data de emissão");
        campo(g, ctHoraCompacta, "B08", "hEmi", 8, 8, 0, QDateTime(DataZero(), ide.hEmi()),
              "Hora de emissão");
        campo(g, ctInteiro, "B09", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    }
    g.wCampoCNPJCPF(QStringLiteral("B10"), QStringLiteral("B10"), ide.CNPJ, 1, true);
    campo(g, ctTexto, "B11", "signAC", 344, 344, 1, ide.signAC, "Assinatura do Aplicativo Comercial");
    if (whole)
        campo(g, ctTexto, "B12", "assinaturaQRCODE", 441, 441, 1, ide.assinaturaQRCODE,
              "Assinatura Digital para uso em QRCODE");
    campo(g, ctInteiro, "B13", "numeroCaixa", 3, 3, 1, ide.numeroCaixa,
          "Número do Caixa ao qual o SAT está conectado");
    g.wGrupo(QStringLiteral("/ide"));

    const TEmit& e = CFeCanc.Emit;
    g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    if (whole) {
        g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), e.CNPJ, 1, true);
        campo(g, ctTexto, "C03", "xNome", 1, 60, 1, e.xNome, "Razão social ou Nome");
        campo(g, ctTexto, "C04", "xFant", 1, 60, 0, e.xFant, "Razão social ou Nome");
        g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        const TenderEmit& a = e.enderEmit;
        campo(g, ctTexto, "C06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
        campo(g, ctTexto, "C07", "nro", 1, 60, 1, ExecutarAjusteTagNro(Opcoes.AjustarTagNro, a.nro),
              "Número do Logradouro");
        campo(g, ctTexto, "C08", "xCpl", 1, 60, 0, a.xCpl, "Complemento");
        campo(g, ctTexto, "C09", "xBairro", 2, 60, 1, a.xBairro, "Bairro");
        campo(g, ctTexto, "C10", "xMun", 2, 60, 1, a.xMun, "Nome do município");
        campo(g, ctInteiro, "C11", "CEP", 8, 8, 1, a.CEP, "CEP");
        g.wGrupo(QStringLiteral("/enderEmit"));
        // Digits alone are kept, so "ISENTO" becomes empty. The minimum size is 2 in that case and
        // 0 otherwise, which leaves a filled number bound by the maximum of 14 alone.
        const QString ie = SomenteNumeros(e.IE).trimmed();
        campo(g, ctTexto, "C12", "IE", ie.isEmpty() ? 2 : 0, 14, 1, ie, "Inscrição Estadual");
        campo(g, ctTexto, "C13", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
    }
    g.wGrupo(QStringLiteral("/emit"));

    g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // The small margin keeps rounding in the double from moving a version across the limit: 0.06
    // is below it, 0.07 is not. A request with version 0, as Clear leaves it, therefore carries
    // the consumer's number.
    if (versao < 0.07 - 1e-9 || whole)
        g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFeCanc.dest.CNPJCPF, 0, true);
    g.wGrupo(QStringLiteral("/dest"));

    g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    if (whole)
        g.wCampo(ctDec2, TxCanc("W11"), TxCanc("vCFe"), 1, 15, 1, cfe::TextoDecimal(CFeCanc.total.vCFe, 2),
                 TxCanc("Valor Total do CF-e"));
    g.wGrupo(QStringLiteral("/total"));

    const cfe::TobsFiscoCollection& obs = CFeCanc.infAdic.obsFisco;
    // A request with observations gets the infAdic group without its contents; a document without
    // any gets no group.
    if (!obs.empty()) {
        g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
        if (whole) {
            // Beyond ten there is an alert, yet all the observations are still written.
            if (obs.Count() > 10)
                g.wAlerta(QStringLiteral("Z03"), QStringLiteral("obsFisco"),
                          TxCanc("Observações de interesse do Fisco"),
                          TxCanc("Número de ocorrências maior que o máximo permitido - Máximo ") +
                              QStringLiteral("10"));
            // From layout 0.08 on, the group's identifier changes while its tag stays obsFisco.
            const QString idGrupo = versao >= 0.08 - 1e-9 ? QStringLiteral("ZA02") : QStringLiteral("Z04");
            for (const cfe::TobsFiscoCollectionItem& o : obs) {
                const QString xCampo = o.xCampo.trimmed();
                g.wGrupo(QStringLiteral("obsFisco xCampo=\"") + EscaparXml(xCampo) + QLatin1Char('"'),
                         idGrupo);
                // The length is that of the trimmed name before escaping, so an ampersand counts
                // as one character.
                if (xCampo.size() > 20)
                    g.wAlerta(QStringLiteral("Z04"), QStringLiteral("xCampo"),
                              TxCanc("Identificação do Campo"),
                              TxCanc("Tamanho maior que o máximo permitido"));
                else if (xCampo.isEmpty())
                    g.wAlerta(QStringLiteral("Z04"), QStringLiteral("xCampo"),
                              TxCanc("Identificação do Campo"), TxCanc("Nenhum valor informado"));
                campo(g, ctTexto, "Z05", "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo");
                g.wGrupo(QStringLiteral("/obsFisco"));
            }
        }
        g.wGrupo(QStringLiteral("/infAdic"));
    }

    g.wGrupo(QStringLiteral("/infCFe"));
    TSignature& s = CFeCanc.Signature;
    // A signature with some of the three values but not all is neither empty nor full. Such a one
    // is written under taSempre alone.
    const bool vazia = s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    const bool cheia =
        !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool gerar = Opcoes.GerarTagAssinatura == taSempre ||
                       (Opcoes.GerarTagAssinatura == taSomenteSeAssinada && cheia) ||
                       (Opcoes.GerarTagAssinatura == taSomenteParaNaoAssinada && vazia);
    if (gerar) {
        // The URI is rebuilt from the digits of the document's own ID, replacing whatever the
        // signature held, so the reference follows the ID being written.
        s.URI = SomenteNumeros(inf.ID);
        s.Gerador.Opcoes.IdentarXML = CFeCanc.IdentarXML;
        s.GerarXML();
        g.wTexto(s.Gerador.ArquivoFormatoXML);
    }
    g.wGrupo(QStringLiteral("/CFeCanc"));
    return g.ListaDeAlertas.isEmpty();
}

// Each rExtrai narrows the reader to one group and the reads after it search there, so a field
// must be read while its group is current. A missing group is skipped and its fields keep what
// Clear left. That includes the cancellation's own date-time, which survives from before the load
// when infCFe is absent.
bool TCFeCancR::LerXml()
{
    TLeitor& l = Leitor;
    CFeCanc.Clear();
    const auto texto = [&](const char* tag) {
        return l.rCampo(ctTexto, QString::fromLatin1(tag)).toString();
    };
    // Letters in a number or an amount are refused, as the CF-e reader refuses them, never read
    // as a zero.
    const auto inteiro = [&](const char* tag) {
        cfe::ConferirInteiroDoElemento(tag, texto(tag));
        return int(l.rCampo(ctInteiro, QString::fromLatin1(tag)).toLongLong());
    };
    // The tags dEmi and hEmi exist both directly under infCFe and under ide, so each call has to
    // follow the rExtrai of its own group.
    const auto emissao = [&](DataHoraCFe& d) {
        d.setdEmi(l.rCampo(ctDataCompacta, QStringLiteral("dEmi")).toDateTime().date());
        d.sethEmi(l.rCampo(ctHoraCompacta, QStringLiteral("hEmi")).toTime());
    };

    if (!l.rExtrai(1, QStringLiteral("infCFe")).isEmpty()) {
        TInfCFe& inf = CFeCanc.infCFe;
        // Upper case comes first because the removal is case-sensitive: "CFe35" becomes "CFE35"
        // and then "35". chCanc, below, is kept exactly as received.
        inf.ID = l.rAtributo(QStringLiteral("Id")).toUpper().remove(QStringLiteral("CFE"));
        double v = 0;
        // An unreadable version counts as 0 and raises no error, unlike the integers.
        inf.versao = TextoParaDecimal(l.rAtributo(QStringLiteral("versao")), v) ? v : 0;
        inf.chCanc = l.rAtributo(QStringLiteral("chCanc"));
        emissao(inf.Emissao);
    }
    if (!l.rExtrai(1, QStringLiteral("ide")).isEmpty()) {
        Tide& ide = CFeCanc.ide;
        ide.cUF = inteiro("cUF");
        ide.cNF = inteiro("cNF");
        ide.mod = inteiro("mod");
        ide.nserieSAT = inteiro("nserieSAT");
        ide.nCFe = inteiro("nCFe");
        emissao(ide.Emissao);
        ide.cDV = inteiro("cDV");
        ide.CNPJ = texto("CNPJ");
        ide.signAC = texto("signAC");
        ide.assinaturaQRCODE = texto("assinaturaQRCODE");
        ide.numeroCaixa = inteiro("numeroCaixa");
    }
    if (!l.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
        TEmit& e = CFeCanc.Emit;
        // A blank element leaves the field as Clear reset it, so a value made of spaces is not
        // stored. The address fields below are assigned as read.
        const auto substitui = [](QString& campo, const QString& lido) {
            if (!lido.trimmed().isEmpty())
                campo = lido;
        };
        substitui(e.CNPJ, l.rCampoCNPJCPF());
        substitui(e.xNome, texto("xNome"));
        substitui(e.xFant, texto("xFant"));
        substitui(e.IE, texto("IE"));
        substitui(e.IM, texto("IM"));
        // Read after the issuer's other fields, since this call moves the reader into the address.
        if (!l.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) {
            e.enderEmit.xLgr = texto("xLgr");
            e.enderEmit.nro = texto("nro");
            e.enderEmit.xCpl = texto("xCpl");
            e.enderEmit.xBairro = texto("xBairro");
            e.enderEmit.xMun = texto("xMun");
            e.enderEmit.CEP = inteiro("CEP");
        }
    }
    if (!l.rExtrai(1, QStringLiteral("dest")).isEmpty())
        CFeCanc.dest.CNPJCPF = l.rCampoCNPJCPF();
    if (!l.rExtrai(1, QStringLiteral("total")).isEmpty()) {
        const QString vCFe = texto("vCFe");
        cfe::ConferirDecimalDoElemento("vCFe", vCFe);
        CFeCanc.total.vCFe = cfe::LerCurrency(vCFe);
    }
    if (!l.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
        // Occurrences count from 1 and the first one absent ends the loop; the writer's limit of
        // ten is not applied here.
        for (int i = 1;; ++i) {
            if (l.rExtrai(2, QStringLiteral("obsFisco"), {}, i).isEmpty())
                break;
            cfe::TobsFiscoCollectionItem& o = CFeCanc.infAdic.obsFisco.New();
            o.xCampo = l.rAtributo(QStringLiteral("xCampo"));
            o.xTexto = texto("xTexto");
        }
    }
    // The signature stands after infCFe, outside the groups extracted above, so the search goes
    // back to the full text.
    l.Grupo = l.Arquivo;
    CFeCanc.Signature.URI = l.rAtributo(QStringLiteral("Reference URI="));
    CFeCanc.Signature.DigestValue = texto("DigestValue");
    CFeCanc.Signature.SignatureValue = texto("SignatureValue");
    CFeCanc.Signature.X509Certificate = texto("X509Certificate");
    // Reached whatever groups were absent: the result does not tell a complete document from an
    // empty one, and malformed numbers have already left by exception.
    return true;
}

} // namespace cfecanc
