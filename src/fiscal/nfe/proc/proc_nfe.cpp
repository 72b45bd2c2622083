#include "fiscal/dfe/leitor.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace nfe {

namespace {

// The text after the first `a` up to the next `b`; empty when either is missing.
QString entre(const QString& s, const QString& a, const QString& b)
{
    const qsizetype i = s.indexOf(a);
    if (i < 0)
        return {};
    const qsizetype inicio = i + a.size();
    const qsizetype fim = s.indexOf(b, inicio);
    return fim < 0 ? QString() : s.mid(inicio, fim - inicio);
}

// The element `tag` as it stands in `s` (an empty element when absent).
QString elemento(const QString& tag, const QString& s)
{
    return "<" + tag + ">" + entre(s, "<" + tag + ">", "</" + tag + ">") + "</" + tag + ">";
}

// The values of the model are text of the program: they are escaped before they enter the XML.
QString escapado(const std::string& t)
{
    return QString::fromStdString(t).toHtmlEscaped();
}

bool lerArquivo(const std::string& caminho, QString& texto)
{
    QFile f(QString::fromStdString(caminho));
    if (caminho.empty() || !f.open(QIODevice::ReadOnly))
        return false;
    // Lines end in a carriage return and a line feed, as the note files were always read.
    QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    texto.clear();
    for (QString l : linhas) {
        if (l.endsWith('\r'))
            l.chop(1);
        texto += l + "\r\n";
    }
    return true;
}

QString ufDoCodigo(int codigo)
{
    const QString uf = ::CUFtoUF(codigo);
    return uf.isEmpty() ? QStringLiteral("SP") : uf;
}

// The note element as it stands in the text, from its start tag to its end tag, whatever prefix
// or attribute order it was written with; empty when the text holds none.
QString elementoNFe(const QString& texto)
{
    static const QRegularExpression abertura(QStringLiteral("<((?:[A-Za-z_][\\w.-]*:)?)NFe[\\s>/]"));
    const auto m = abertura.match(texto);
    if (!m.hasMatch())
        return {};
    const QString fechamento = "</" + m.captured(1) + "NFe>";
    const qsizetype fim = texto.lastIndexOf(fechamento);
    if (fim < m.capturedStart())
        return {};
    return texto.mid(m.capturedStart(), fim + fechamento.size() - m.capturedStart());
}

int codigoDaUF(const QString& uf)
{
    return ::UFtoCUF(uf);
}

} // namespace

bool TProcNFe::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    if (TextoNFe.empty() && TextoProtocolo.empty()) {
        bool pelosCampos = false;
        QString protocolo, nota;
        if (!lerArquivo(ArquivoNFe, nota))
            Gerador.wAlerta("XR04", "NFE", "NFE", "Arquivo não encontrado");
        chNFe = entre(nota, "Id=\"NFe", "\"").toStdString();
        if (QString::fromStdString(chNFe).trimmed().isEmpty())
            Gerador.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", "Nenhum valor informado");

        if (ArquivoRetornoRecibo.empty() && ArquivoRetornoSituacao.empty()) {
            if (!chNFe.empty() || !nProt.empty())
                pelosCampos = true;
            else
                Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
        }
        if (!ArquivoRetornoRecibo.empty() && ArquivoRetornoSituacao.empty() && !pelosCampos) {
            TLeitor leitor;
            if (!QFile::exists(QString::fromStdString(ArquivoRetornoRecibo))) {
                Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
            } else {
                leitor.CarregarArquivo(QString::fromStdString(ArquivoRetornoRecibo));
                for (int n = 1;; ++n) {
                    const QString grupo = leitor.rExtrai(1, "protNFe", {}, n);
                    if (grupo.isEmpty())
                        break;
                    // Only the note's own protocol is joined with it, never another note's of the
                    // same receipt, whatever protocol number was set beforehand.
                    const bool daNota = leitor.rCampo(ctTexto, "chNFe").toString().toStdString() == chNFe;
                    if (daNota)
                        nProt = leitor.rCampo(ctTexto, "nProt").toString().toStdString();
                    if (daNota && !QString::fromStdString(nProt).trimmed().isEmpty()) {
                        const qsizetype ini = grupo.indexOf("<protNFe");
                        const qsizetype fim = grupo.lastIndexOf("</protNFe>");
                        protocolo = ini >= 0 && fim >= 0 ? grupo.mid(ini, fim + 10 - ini) : grupo;
                        Gerador.ListaDeAlertas.clear();
                        break;
                    }
                    Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", "Nenhum valor informado");
                }
            }
        }
        if (ArquivoRetornoRecibo.empty() && !ArquivoRetornoSituacao.empty() && !pelosCampos) {
            QString t;
            if (!lerArquivo(ArquivoRetornoSituacao, t)) {
                Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
            } else {
                const QString status = entre(t, "<cStat>", "</cStat>").trimmed();
                const QString interno = status == "101" || status == "151" || status == "155"
                                            ? entre(t, "<infCanc", "</infCanc>")
                                            : entre(t, "<infProt", "</infProt>");
                const QString numero = entre(interno, "<nProt>", "</nProt>");
                // An answer without a protocol number (another layout, prefixed elements, an
                // error answer) gives no protocol: the document would carry an empty one.
                if (numero.trimmed().isEmpty()) {
                    Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", "Nenhum valor informado");
                } else {
                    // The number is element text of the answer, already escaped for text; a quote
                    // in it would still end the attribute.
                    protocolo = "<protNFe versao=\"" + escapado(versao) + "\"><infProt Id=\"ID" +
                                QString(numero).replace('"', QStringLiteral("&quot;")) + "\">" +
                                elemento("tpAmb", t) + elemento("verAplic", t) + elemento("chNFe", t) +
                                elemento("dhRecbto", interno) + elemento("nProt", interno) +
                                elemento("digVal", t) + elemento("cStat", t) + elemento("xMotivo", t) +
                                elemento("cMsg", t) + elemento("xMsg", t) + "</infProt></protNFe>";
                }
            }
        }
        if (pelosCampos) {
            QString uf = QString::fromStdString(verAplic).left(2);
            if (uf == "SV")
                uf = ufDoCodigo(QString::fromStdString(chNFe).left(2).toInt());
            const QString id = QString::fromStdString(nProt).contains("ID")
                                   ? QString::fromStdString(nProt)
                                   : "ID" + QString::fromStdString(nProt);
            QString recebimento = QString::fromStdString(dhRecbto.dataHora());
            if (QString::fromStdString(versao) >= QStringLiteral("3.10"))
                recebimento +=
                    QString::fromStdString(OffsetUF(Gerador.Opcoes.TimeZoneConf, codigoDaUF(uf), dhRecbto));
            protocolo = "<protNFe versao=\"" + escapado(versao) + "\"><infProt Id=\"" + id.toHtmlEscaped() +
                        "\">" + "<tpAmb>" + TpAmbToStr(tpAmb) + "</tpAmb><verAplic>" + escapado(verAplic) +
                        "</verAplic><chNFe>" + escapado(chNFe) + "</chNFe><dhRecbto>" + recebimento +
                        "</dhRecbto><nProt>" + escapado(nProt) + "</nProt><digVal>" + escapado(digVal) +
                        "</digVal><cStat>" + QString::number(cStat) + "</cStat><xMotivo>" +
                        escapado(xMotivo) + "</xMotivo><cMsg>" + QString::number(cMsg) + "</cMsg><xMsg>" +
                        escapado(xMsg) + "</xMsg></infProt></protNFe>";
        }
        TextoNFe = nota.toStdString();
        TextoProtocolo = protocolo.toStdString();
    }
    if (Gerador.ListaDeAlertas.isEmpty() && !TextoNFe.empty() && !TextoProtocolo.empty()) {
        const QString nota = elementoNFe(QString::fromStdString(TextoNFe));
        if (nota.isEmpty()) {
            Gerador.wAlerta("XR01", "NFE", "NFE", "Elemento NFe não encontrado");
            return false;
        }
        Gerador.ArquivoFormatoXML.clear();
        Gerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), {}, false);
        Gerador.wGrupo("nfeProc versao=\"" + escapado(versao) +
                           "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"",
                       {}, true);
        // Copied byte for byte: the signature over infNFe must still verify.
        Gerador.wTexto(nota);
        Gerador.wTexto(QString::fromStdString(TextoProtocolo));
        Gerador.wGrupo(QStringLiteral("/nfeProc"), {}, true);
    }
    return Gerador.ListaDeAlertas.isEmpty();
}

} // namespace nfe
