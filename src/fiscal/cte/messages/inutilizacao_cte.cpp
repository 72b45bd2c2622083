/*
 * Writes the request that voids a range of CT-e numbers and reads the service's reply.
 * TinutCTe::GerarXML builds the Id from the fields, writes the elements through one TGerador and
 * then takes over that generator's text and alerts. A bad value does not stop the writing: its
 * alert is added and the next field follows, so one call reports the problems together.
 * TRetInutCTe::LerXml accepts a reply alone or wrapped with its request, and takes from the
 * request what the reply lacks.
 */
#include "fiscal/cte/messages/inutilizacao_cte.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validacoes.h"

#include <QRegularExpression>

namespace cte {

using namespace mensagem;

// The order of the steps matters. "\r\n" is replaced first so that a Windows line break gives one
// ";" and not two. The apostrophe is handled after toHtmlEscaped, otherwise the "&" of "&#39;"
// would itself be escaped. For example " a  b\r\nc " becomes "a b;c".
QString LimparJustificativa(const QString& texto)
{
    QString t = RetirarAcentos(texto);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(";")).replace(QLatin1Char('\r'), QLatin1Char(';'));
    t.replace(QLatin1Char('\n'), QLatin1Char(';'));
    t.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    return t.trimmed().toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// Every field goes through the generator's field rule: its sizes, the zeros of the integers and
// the alerts of the other fiscal requests ("Nenhum valor informado", "Tamanho menor que o mínimo
// permitido" ...); the checks of their values follow.
bool TinutCTe::GerarXML()
{
    TGerador g;
    g.Opcoes.FormatoAlerta = FormatoAlerta;
    auto campo = [&g](::TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                      const QVariant& valor, const char* descricao, bool limpar = true) {
        g.wCampo(tipo, QString::fromLatin1(id), QString::fromLatin1(tag), qint16(minimo), qint16(maximo), 1,
                 valor, QString::fromUtf8(descricao), limpar);
    };
    auto alerta = [&g](const char* id, const char* tag, const char* descricao, const char* mensagem) {
        g.wAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), QString::fromUtf8(descricao),
                  QString::fromUtf8(mensagem));
    };
    // The issuer's alphanumeric CNPJ keeps its letters in the Id and its element.
    const QString cnpj = DigitosCNPJ(CNPJ);
    // rightJustified pads with zeros and does not cut. Serie 1 with numbers 10 to 20 ends the Id
    // in "001000000010000000020". With a CNPJ of 14 characters the whole Id has 2+2+14+2+3+9+9 =
    // 41 characters; with an empty one it has 27 and raises the DP04 alert.
    ID = QStringLiteral("ID") + QString::number(cUF).rightJustified(2, QLatin1Char('0')) + cnpj +
         QString::number(modelo).rightJustified(2, QLatin1Char('0')) +
         QString::number(serie).rightJustified(3, QLatin1Char('0')) +
         QString::number(nCTIni).rightJustified(9, QLatin1Char('0')) +
         QString::number(nCTFin).rightJustified(9, QLatin1Char('0'));
    g.wGrupo(QStringLiteral("inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"") + Versao +
             QLatin1Char('"'));
    g.wGrupo(QStringLiteral("infInut Id=\"") + ID + QLatin1Char('"'));
    if (ID.size() < 39)
        alerta("DP04", "ID", "", "ID de inutilização inválido");
    campo(ctTexto, "DP05", "tpAmb", 1, 1, AmbienteTexto(tpAmb), "Identificação do Ambiente");
    campo(ctTexto, "DP06", "xServ", 10, 10, QStringLiteral("INUTILIZAR"), "");
    campo(ctInteiro, "DP07", "cUF", 2, 2, cUF, "Código IBGE da UF");
    if (!dfe::ValidarCodigoUF(cUF))
        alerta("DP07", "cUF", "Código IBGE da UF", "Conteúdo inválido");
    // The element takes two digits, so 2024 is written as 24, and a year already given as 24
    // passes unchanged.
    campo(ctInteiro, "DP08", "ano", 2, 2, ano > 2000 ? ano - 2000 : ano, "Ano");
    campo(ctTexto, "DP09", "CNPJ", 14, 14, cnpj, "CNPJ(MF)");
    if (!dfe::ValidarCNPJ(cnpj.toStdString()))
        alerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    campo(ctInteiro, "DP10", "mod", 2, 2, modelo, "Modelo do Documento Fiscal");
    campo(ctInteiro, "DP11", "serie", 1, 3, serie, "Série do Documento Fiscal");
    campo(ctInteiro, "DP12", "nCTIni", 1, 9, nCTIni, "Numero inicial");
    campo(ctInteiro, "DP13", "nCTFin", 1, 9, nCTFin, "Numero final");
    if (nCTFin < nCTIni)
        alerta("DP13", "nCTFin", "Numero final", "O numero final não pode ser menor que o inicial");
    // Cleaned here, so the generator writes it as it stands.
    campo(ctTexto, "CP14", "xJust", 15, 255, LimparJustificativa(xJust), "Justificativa", false);
    // Groups are closed in the reverse order of their opening, by name alone, without the
    // attributes they were opened with.
    g.wGrupo(QStringLiteral("/infInut"));
    g.wGrupo(QStringLiteral("/inutCTe"));
    // The text is handed over even when alerts were raised, so a filled ArquivoFormatoXML does not
    // mean a valid request; the return value tells that.
    ArquivoFormatoXML = g.ArquivoFormatoXML;
    ListaDeAlertas = g.ListaDeAlertas;
    return ListaDeAlertas.isEmpty();
}

bool TRetInutCTe::LerXml()
{
    return LerResposta(Leitor, [this](const TZEDiXmlNode* raiz) {
        if (!raiz)
            throw std::runtime_error("sem raiz");
        // The request stands alone or inside the processed voiding (ProcInutCTe) the service keeps.
        const TZEDiXmlNode* inutil =
            raiz->GetLocalName() == QStringLiteral("inutCTe") ? raiz : Filho(raiz, "inutCTe");
        const TZEDiXmlNode* pedido = inutil ? Filho(inutil, "infInut") : nullptr;
        if (pedido)
            Id = Atributo(pedido, "Id");
        const TZEDiXmlNode* ret =
            raiz->GetLocalName() == QStringLiteral("retInutCTe") ? raiz : Filho(raiz, "retInutCTe");
        // infInut is the name of the inner group in both request and reply, so it is looked for
        // inside retInutCTe first. Only without that element is an infInut directly under the root
        // accepted.
        const TZEDiXmlNode* inf = ret ? Filho(ret, "infInut") : Filho(raiz, "infInut");
        if (!ret && !inf)
            throw std::runtime_error("sem retInutCTe");
        versao = Atributo(ret, "versao");
        // A reply without the inner group is still read, with the fields taken straight from
        // retInutCTe.
        const TZEDiXmlNode* g = inf ? inf : ret;
        tpAmb = Ambiente(g);
        verAplic = Texto(g, "verAplic");
        cStat = int(Inteiro(g, "cStat"));
        xMotivo = Texto(g, "xMotivo");
        cUF = int(Inteiro(g, "cUF"));
        // With any other status the range, the date and the protocol number are not read and keep
        // what the object held before the call.
        if (cStat == 102) {
            ano = int(Inteiro(g, "ano"));
            CNPJ = Texto(g, "CNPJ");
            modelo = int(Inteiro(g, "mod"));
            serie = int(Inteiro(g, "serie"));
            nCTIni = int(Inteiro(g, "nCTIni"));
            nCTFin = int(Inteiro(g, "nCTFin"));
            dhRecbto = mensagem::DataHora(g, "dhRecbto");
            nProt = Texto(g, "nProt");
        }
        // The reply carries no justification: the request's stands for it.
        if (inf)
            xJust = Texto(inf, "xJust");
        if (xJust.isEmpty() && pedido)
            xJust = Texto(pedido, "xJust");
    });
}

} // namespace cte
