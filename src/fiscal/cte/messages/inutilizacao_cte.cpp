#include "fiscal/cte/messages/inutilizacao_cte.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validacoes.h"

#include <QRegularExpression>

namespace cte {

using namespace mensagem;

QString LimparJustificativa(const QString& texto)
{
    QString t = RetirarAcentos(texto);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(";")).replace(QLatin1Char('\r'), QLatin1Char(';'));
    t.replace(QLatin1Char('\n'), QLatin1Char(';'));
    t.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    return t.trimmed().toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

bool TinutCTe::GerarXML()
{
    ListaDeAlertas.clear();
    auto alerta = [this](const QString& id, const QString& tag, const QString& desc, const QString& msg) {
        QString a = FormatoAlerta;
        ListaDeAlertas << a.replace(QStringLiteral("%TAGNIVEL%"), tag)
                              .replace(QStringLiteral("%TAG%"), tag)
                              .replace(QStringLiteral("%ID%"), id)
                              .replace(QStringLiteral("%MSG%"), msg)
                              .replace(QStringLiteral("%DESCRICAO%"), desc);
    };
    const QString cnpj = SomenteNumeros(CNPJ);
    ID = QStringLiteral("ID") + QString::number(cUF).rightJustified(2, QLatin1Char('0')) + cnpj +
         QString::number(modelo).rightJustified(2, QLatin1Char('0')) +
         QString::number(serie).rightJustified(3, QLatin1Char('0')) +
         QString::number(nCTIni).rightJustified(9, QLatin1Char('0')) +
         QString::number(nCTFin).rightJustified(9, QLatin1Char('0'));
    if (ID.size() < 39)
        alerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(),
               QStringLiteral("ID de inutilização inválido"));
    if (CUFtoUF(cUF).isEmpty())
        alerta(QStringLiteral("DP07"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
               QStringLiteral("Conteúdo inválido"));
    if (!dfe::ValidarCNPJ(cnpj.toStdString()))
        alerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
               QStringLiteral("Conteúdo inválido"));
    if (nCTFin < nCTIni)
        alerta(QStringLiteral("DP13"), QStringLiteral("nCTFin"), QStringLiteral("Numero final"),
               QStringLiteral("O numero final não pode ser menor que o inicial"));
    const QString just = LimparJustificativa(xJust);
    if (just.size() < 15 || just.size() > 255)
        alerta(QStringLiteral("CP14"), QStringLiteral("xJust"), QStringLiteral("Justificativa"),
               QStringLiteral("Tamanho do campo inválido"));
    ArquivoFormatoXML = QStringLiteral("<inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"") +
                        Versao + QStringLiteral("\"><infInut Id=\"") + ID + QStringLiteral("\">") +
                        Campo("tpAmb", AmbienteTexto(tpAmb)) + QStringLiteral("<xServ>INUTILIZAR</xServ>") +
                        Campo("cUF", QString::number(cUF)) +
                        Campo("ano", QString::number(ano > 2000 ? ano - 2000 : ano)) + Campo("CNPJ", cnpj) +
                        Campo("mod", QString::number(modelo)) + Campo("serie", QString::number(serie)) +
                        Campo("nCTIni", QString::number(nCTIni)) + Campo("nCTFin", QString::number(nCTFin)) +
                        QStringLiteral("<xJust>") + just + QStringLiteral("</xJust></infInut></inutCTe>");
    return ListaDeAlertas.isEmpty();
}

bool TRetInutCTe::LerXml()
{
    return LerResposta(Leitor, [this](const TZEDiXmlNode* raiz) {
        if (!raiz)
            throw std::runtime_error("sem raiz");
        const TZEDiXmlNode* inutil = raiz->GetLocalName() == QStringLiteral("inutCTe") ? raiz : nullptr;
        if (inutil)
            Id = Atributo(Filho(inutil, "infInut"), "Id");
        const TZEDiXmlNode* ret =
            raiz->GetLocalName() == QStringLiteral("retInutCTe") ? raiz : Filho(raiz, "retInutCTe");
        const TZEDiXmlNode* inf = ret ? Filho(ret, "infInut") : Filho(raiz, "infInut");
        if (!ret && !inf)
            throw std::runtime_error("sem retInutCTe");
        versao = Atributo(ret, "versao");
        const TZEDiXmlNode* g = inf ? inf : ret;
        tpAmb = Ambiente(g);
        verAplic = Texto(g, "verAplic");
        cStat = int(Inteiro(g, "cStat"));
        xMotivo = Texto(g, "xMotivo");
        cUF = int(Inteiro(g, "cUF"));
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
        if (inf)
            xJust = Texto(inf, "xJust");
    });
}

} // namespace cte
