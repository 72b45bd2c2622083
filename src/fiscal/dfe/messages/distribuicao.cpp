#include "fiscal/dfe/messages/distribuicao.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

qint64 NumeroNSU(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

namespace {

QString nsu15(const QString& texto)
{
    return QString::number(NumeroNSU(texto)).rightJustified(15, QLatin1Char('0'));
}

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

} // namespace

bool TDistDFeInt::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    if (!envelope_.isEmpty())
        Gerador.wGrupo(envelope_);
    Gerador.wGrupo(QStringLiteral("distDFeInt ") + atributoNamespace_ + QStringLiteral(" versao=\"") +
                   EscaparXml(versao) + QLatin1Char('"'));
    Gerador.wCampo(ctTexto, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   mensagem::AmbienteTexto(tpAmb), QStringLiteral("Identificação do Ambiente"));
    if (comCUFAutor_)
        Gerador.wCampo(ctInteiro, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor,
                       QStringLiteral("Sigla da UF"));
    Gerador.wCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);
    if (!NSU.trimmed().isEmpty()) {
        Gerador.wGrupo(QStringLiteral("consNSU"));
        Gerador.wCampo(ctTexto, QStringLiteral("A10"), QStringLiteral("NSU"), 1, 15, 1, nsu15(NSU),
                       QStringLiteral("NSU específico"));
        Gerador.wGrupo(QStringLiteral("/consNSU"));
    } else if (!chDFe.trimmed().isEmpty()) {
        Gerador.wGrupo(grupoChave_);
        Gerador.wCampo(ctTexto, QStringLiteral("A12"), tagChave_, 44, 44, 1, chDFe.trimmed(),
                       QStringLiteral("Chave do DFe"));
        if (!ValidarChave(chDFe.trimmed()))
            Gerador.wAlerta(QStringLiteral("A12"), tagChave_, QStringLiteral("Chave do DFe"),
                            QStringLiteral("Chave do DFe inválida"));
        Gerador.wGrupo(QLatin1Char('/') + grupoChave_);
    } else {
        Gerador.wGrupo(QStringLiteral("distNSU"));
        Gerador.wCampo(ctTexto, QStringLiteral("A08"), QStringLiteral("ultNSU"), 1, 15, 1, nsu15(ultNSU),
                       QStringLiteral("Último NSU recebido pela Empresa"));
        Gerador.wGrupo(QStringLiteral("/distNSU"));
    }
    Gerador.wGrupo(QStringLiteral("/distDFeInt"));
    if (!envelope_.isEmpty())
        Gerador.wGrupo(QLatin1Char('/') + envelope_);
    return Gerador.ListaDeAlertas.isEmpty();
}

namespace {

QString texto(TLeitor& l, const QString& tag)
{
    return l.rCampo(ctTexto, tag).toString();
}

int inteiro(TLeitor& l, const QString& tag)
{
    return int(l.rCampo(ctInteiro, tag).toLongLong());
}

QDateTime dataHora(TLeitor& l, const QString& tag)
{
    return mensagem::SemDataZero(l.rCampo(ctDataHora, tag).toDateTime());
}

// A money value as written (point or comma); zero when absent or not a number.
dfe::Decimal valor(TLeitor& l, const QString& tag)
{
    return dfe::Decimal::ler(texto(l, tag).trimmed().toStdString()).value_or(dfe::Decimal());
}

QString cnpjOuCpf(TLeitor& l)
{
    const QString cnpj = texto(l, QStringLiteral("CNPJ"));
    return cnpj.isEmpty() ? texto(l, QStringLiteral("CPF")) : cnpj;
}

TpcnTpEvento tipoEvento(TLeitor& l, const QString& sufixo)
{
    bool ok = true;
    return StrToTpEventoDFe(ok, texto(l, QStringLiteral("tpEvento")), sufixo);
}

// The situation of a processed document by its protocol status.
bool situacaoDoStatus(int cStat, TSituacaoDFe& situacao)
{
    switch (cStat) {
    case 100:
        situacao = snAutorizado;
        return true;
    case 110:
        situacao = snDenegado;
        return true;
    case 101:
        situacao = snCancelado;
        return true;
    case 132:
        situacao = snEncerrado;
        return true;
    default:
        return false;
    }
}

} // namespace

void TRetDistDFeInt::lerDocumento(TdocZipCollectionItem& item)
{
    TLeitor l;
    l.Arquivo = item.XML;
    const QString s = SufixoTag;
    const QString ch = QStringLiteral("ch") + s;
    bool ok = true;
    if (const QString g = l.rExtrai(1, QStringLiteral("res") + s); !g.isEmpty()) {
        item.XML = kDeclaracao + g;
        TresDFe& r = item.resDFe;
        r.chDFe = texto(l, ch);
        r.CNPJCPF = cnpjOuCpf(l);
        r.xNome = texto(l, QStringLiteral("xNome"));
        r.IE = texto(l, QStringLiteral("IE"));
        r.dhEmi = dataHora(l, QStringLiteral("dhEmi"));
        r.tpNF = StrTotpNF(ok, texto(l, QStringLiteral("tpNF")));
        r.vNF = valor(l, QStringLiteral("vNF"));
        r.digVal = texto(l, QStringLiteral("digVal"));
        r.dhRecbto = dataHora(l, QStringLiteral("dhRecbto"));
        r.nProt = texto(l, QStringLiteral("nProt"));
        r.cSitDFe = StrToSituacaoDFe(ok, texto(l, QStringLiteral("cSit") + s));
    }
    if (const QString g = l.rExtrai(1, QStringLiteral("resEvento")); !g.isEmpty()) {
        item.XML = kDeclaracao + g;
        TresEvento& r = item.resEvento;
        r.cOrgao = inteiro(l, QStringLiteral("cOrgao"));
        r.CNPJCPF = cnpjOuCpf(l);
        r.chDFe = texto(l, ch);
        r.dhEvento = dataHora(l, QStringLiteral("dhEvento"));
        r.tpEvento = tipoEvento(l, s);
        r.nSeqEvento = inteiro(l, QStringLiteral("nSeqEvento"));
        r.xEvento = texto(l, QStringLiteral("xEvento"));
        r.dhRecbto = dataHora(l, QStringLiteral("dhRecbto"));
        r.nProt = texto(l, QStringLiteral("nProt"));
    }
    const QString minusculo = s.toLower();
    QString proc;
    for (const QString& tag : {minusculo + QStringLiteral("Proc"), minusculo + QStringLiteral("OSProc"),
                               minusculo + QStringLiteral("SimpProc"), QStringLiteral("GTVeProc")}) {
        proc = l.rExtrai(1, tag);
        if (!proc.isEmpty())
            break;
    }
    if (!proc.isEmpty()) {
        item.XML = kDeclaracao + proc;
        TresDFe& r = item.resDFe;
        const QString grupoInf =
            s == QStringLiteral("CTe") ? QStringLiteral("infCte") : QStringLiteral("inf") + s;
        if (!l.rExtrai(2, grupoInf).isEmpty())
            r.chDFe = l.rAtributo(QStringLiteral("Id"), grupoInf).mid(s.size(), 44);
        if (!l.rExtrai(2, QStringLiteral("emit")).isEmpty()) {
            r.CNPJCPF = cnpjOuCpf(l);
            r.xNome = texto(l, QStringLiteral("xNome"));
            r.IE = texto(l, QStringLiteral("IE"));
        }
        if (!l.rExtrai(2, QStringLiteral("ide")).isEmpty()) {
            r.dhEmi = dataHora(l, QStringLiteral("dhEmi"));
            if (!r.dhEmi.isValid())
                r.dhEmi = mensagem::SemDataZero(l.rCampo(ctData, QStringLiteral("dEmi")).toDateTime());
            r.tpNF = StrTotpNF(ok, texto(l, QStringLiteral("tpNF")));
        }
        if (!l.rExtrai(2, QStringLiteral("total")).isEmpty())
            r.vNF = valor(l, QStringLiteral("vNF"));
        if (r.vNF.zero() && !l.rExtrai(2, QStringLiteral("vPrest")).isEmpty())
            r.vNF = valor(l, QStringLiteral("vTPrest"));
        if (!l.rExtrai(2, QStringLiteral("infProt")).isEmpty()) {
            r.digVal = texto(l, QStringLiteral("digVal"));
            r.dhRecbto = dataHora(l, QStringLiteral("dhRecbto"));
            r.nProt = texto(l, QStringLiteral("nProt"));
            situacaoDoStatus(inteiro(l, QStringLiteral("cStat")), r.cSitDFe);
        }
    }
    if (const QString g = l.rExtrai(1, QStringLiteral("procEvento") + s); !g.isEmpty()) {
        item.XML = kDeclaracao + g;
        TprocEvento& p = item.procEvento;
        p.Id = l.rAtributo(QStringLiteral("Id"));
        p.cOrgao = inteiro(l, QStringLiteral("cOrgao"));
        p.tpAmb = mensagem::AmbienteDoTexto(texto(l, QStringLiteral("tpAmb")));
        p.CNPJ = texto(l, QStringLiteral("CNPJ"));
        p.chDFe = texto(l, ch);
        p.dhEvento = dataHora(l, QStringLiteral("dhEvento"));
        p.tpEvento = tipoEvento(l, s);
        p.nSeqEvento = inteiro(l, QStringLiteral("nSeqEvento"));
        p.verEvento = texto(l, QStringLiteral("verEvento"));
        if (!l.rExtrai(2, QStringLiteral("detEvento")).isEmpty()) {
            TprocEvento_DetEvento& d = p.detEvento;
            d.versao = l.rAtributo(QStringLiteral("versao"), QStringLiteral("detEvento"));
            d.nProt = texto(l, QStringLiteral("nProt"));
            d.xJust = texto(l, QStringLiteral("xJust"));
            d.xCorrecao = texto(l, QStringLiteral("xCorrecao"));
            d.descEvento = texto(l, QStringLiteral("descEvento"));
            d.tpAutor = inteiro(l, QStringLiteral("tpAutor"));
            d.verAplic = texto(l, QStringLiteral("verAplic"));
            if (!l.rExtrai(3, QStringLiteral("CTe")).isEmpty()) {
                d.CTe.chCTe = texto(l, QStringLiteral("chCTe"));
                d.CTe.modal = StrToTpModal(ok, texto(l, QStringLiteral("modal")));
                d.CTe.dhEmi = dataHora(l, QStringLiteral("dhEmi"));
                d.CTe.nProt = texto(l, QStringLiteral("nProt"));
                d.CTe.dhRecbto = dataHora(l, QStringLiteral("dhRecbto"));
            }
            if (!l.rExtrai(3, QStringLiteral("emit")).isEmpty()) {
                d.Emit.CNPJ = texto(l, QStringLiteral("CNPJ"));
                d.Emit.IE = texto(l, QStringLiteral("IE"));
                d.Emit.xNome = texto(l, QStringLiteral("xNome"));
            }
            for (int n = 1; !l.rExtrai(3, QStringLiteral("itensAverbados"), {}, n).isEmpty(); ++n) {
                TitensAverbadosCollectionItem& a = d.itensAverbados.New();
                a.dhEmbarque = dataHora(l, QStringLiteral("dhEmbarque"));
                a.dhAverbacao = dataHora(l, QStringLiteral("dhAverbacao"));
                a.nDue = texto(l, QStringLiteral("nDue"));
                a.nItem = inteiro(l, QStringLiteral("nItem"));
                a.nItemDue = inteiro(l, QStringLiteral("nItemDue"));
                a.qItem = l.rCampo(ctDec4, QStringLiteral("qItem")).toDouble();
                a.motAlteracao = inteiro(l, QStringLiteral("motAlteracao"));
            }
        }
        QString ret = l.rExtrai(2, QStringLiteral("retEvento"));
        if (ret.isEmpty())
            ret = l.rExtrai(2, QStringLiteral("retEvento") + s);
        if (!ret.isEmpty()) {
            TprocEvento_RetInfEvento& r = p.RetInfEvento;
            r.Id = l.rAtributo(QStringLiteral("Id"));
            r.tpAmb = mensagem::AmbienteDoTexto(texto(l, QStringLiteral("tpAmb")));
            r.verAplic = texto(l, QStringLiteral("verAplic"));
            r.cOrgao = inteiro(l, QStringLiteral("cOrgao"));
            r.cStat = inteiro(l, QStringLiteral("cStat"));
            r.xMotivo = texto(l, QStringLiteral("xMotivo"));
            r.chDFe = texto(l, ch);
            r.tpEvento = tipoEvento(l, s);
            r.xEvento = texto(l, QStringLiteral("xEvento"));
            r.nSeqEvento = inteiro(l, QStringLiteral("nSeqEvento"));
            r.CNPJDest = texto(l, QStringLiteral("CNPJDest"));
            r.dhRegEvento = dataHora(l, QStringLiteral("dhRegEvento"));
            r.nProt = texto(l, QStringLiteral("nProt"));
        }
    }
}

bool TRetDistDFeInt::LerXml()
{
    XML = Leitor.Arquivo;
    if (Leitor.rExtrai(1, QStringLiteral("retDistDFeInt")).isEmpty())
        return false;
    versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retDistDFeInt"));
    tpAmb = mensagem::AmbienteDoTexto(texto(Leitor, QStringLiteral("tpAmb")));
    verAplic = texto(Leitor, QStringLiteral("verAplic"));
    cStat = inteiro(Leitor, QStringLiteral("cStat"));
    xMotivo = texto(Leitor, QStringLiteral("xMotivo"));
    dhResp = dataHora(Leitor, QStringLiteral("dhResp"));
    ultNSU = texto(Leitor, QStringLiteral("ultNSU"));
    maxNSU = texto(Leitor, QStringLiteral("maxNSU"));
    for (int n = 1;; ++n) {
        const QString grupo = Leitor.rExtrai(2, QStringLiteral("docZip"), {}, n);
        if (grupo.isEmpty())
            break;
        TdocZipCollectionItem& item = docZip.New();
        item.NSU = Leitor.rAtributo(QStringLiteral("NSU"), QStringLiteral("docZip"));
        item.schema = StrToSchemaDFe(Leitor.rAtributo(QStringLiteral("schema"), QStringLiteral("docZip")));
        const qsizetype inicio = grupo.indexOf(QLatin1Char('>')) + 1;
        const qsizetype fim = grupo.lastIndexOf(QStringLiteral("</"));
        item.InfZip = grupo.mid(inicio, fim - inicio);
        item.XML = QString::fromUtf8(Descompactar(QByteArray::fromBase64(item.InfZip.toLatin1())));
        lerDocumento(item);
    }
    return true;
}
