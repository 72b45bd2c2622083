/*
 * Looks up a CEP at a web service and keeps the city table in step with the answer.
 * ConsultarCepCidade starts the lookup, TConsultaCep::Consultar fetches the reply and
 * LerRespostaCep turns its XML into a TCep. Parsing and checking raise exceptions, which Consultar
 * writes to the log instead of passing on. A caller therefore recognises failure by a result that
 * was not filled, and should pass in a fresh TCep.
 */
#include "core/net/consulta_cep.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/net/servicos_rede.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {
// The same limit of 65536 bytes is given to the HTTP request and checked again by the parser,
// which can also be called with bytes from elsewhere.
constexpr qsizetype TamanhoMaximoRespostaCep = 64 * 1024;
constexpr int ProfundidadeMaximaRespostaCep = 16;
} // namespace

// An empty key means the configured one. It is read when the object is made, while the service
// address is read at each query.
TConsultaCep::TConsultaCep(const QString& chave) : chave_(chave.isEmpty() ? Servicos().chaveCep : chave) {}

void LerRespostaCep(const QByteArray& xml, TCep& resultado)
{
    // The reply comes from outside: a few fields one level down. A reply far larger or deeper than
    // that, or one that declares entities, is refused before it costs memory or stack.
    if (xml.size() > TamanhoMaximoRespostaCep)
        throw std::runtime_error("Resposta inválida do serviço de CEP: maior que o limite");
    QXmlStreamReader leitor(xml);
    QHash<QString, QString> campos;
    QString campo; // the field (an element one level down) whose text is being read
    int profundidade = 0;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            throw std::runtime_error(
                "Resposta inválida do serviço de CEP: declarações de entidades não são aceitas");
        case QXmlStreamReader::StartElement:
            if (++profundidade > ProfundidadeMaximaRespostaCep)
                throw std::runtime_error("Resposta inválida do serviço de CEP: aninhamento excessivo");
            // The root element has depth 1, so its direct children are the fields. A repeated
            // field starts again from empty, so the last one counts. Text nested deeper is added
            // to the field around it, as `campo` stays set until that field closes.
            if (profundidade == 2) {
                campo = leitor.name().toString();
                campos.insert(campo, {});
            }
            break;
        case QXmlStreamReader::EndElement:
            // The comparison sees the depth before the decrement: closing a field compares 2 and
            // leaves 1. Clearing `campo` keeps the blanks between fields out of the values.
            if (profundidade-- == 2)
                campo.clear();
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, for instance around a CDATA
            // section, so the pieces are appended.
            if (!campo.isEmpty())
                campos[campo] += leitor.text();
            break;
        default:
            break;
        }
    }
    // atEnd is also true after a parse error, so a reply cut off halfway leaves the loop normally;
    // without this test its partial fields would be accepted.
    if (leitor.hasError())
        throw std::runtime_error(
            ("Resposta inválida do serviço de CEP: " + leitor.errorString()).toStdString());
    if (campos.value("resultado").trimmed() == "0") {
        const QString motivo = campos.value("msg_error").trimmed();
        throw std::runtime_error((motivo.isEmpty() ? QString("CEP não encontrado.") : motivo).toStdString());
    }
    // Filled only after every check has passed, so an exception leaves `resultado` as it was. A
    // field absent from the reply gives an empty text, or 0 for the two codes.
    resultado.cep = campos.value("cep");
    resultado.logradouro = campos.value("logradouro");
    resultado.bairro = campos.value("bairro");
    resultado.cidade = campos.value("cidade");
    resultado.uf = campos.value("uf");
    resultado.cod_ibge_municipio = campos.value("cod_ibge_municipio").trimmed().toInt();
    resultado.cod_ibge_estado = campos.value("cod_ibge_estado").trimmed().toInt();
}

void TConsultaCep::Consultar(const QString& cep, TCep& resultado)
{
    try {
        QString endereco = Servicos().enderecoCep.trimmed();
        if (endereco.isEmpty())
            throw std::runtime_error("O endereço do serviço de CEP não está configurado (servicos.ini)");
        // The path below starts with its own "/", so an address configured with one or more
        // slashes at its end still gives a single one.
        while (endereco.endsWith('/'))
            endereco.chop(1);
        const QString url = endereco + "/cep?key=" + QString::fromLatin1(QUrl::toPercentEncoding(chave_)) +
                            "&val=" + QString::fromLatin1(QUrl::toPercentEncoding(cep));
        // The reply is read into a local object, so an answer for the wrong CEP can still be
        // refused before the caller's result changes.
        TCep lido;
        LerRespostaCep(HttpGet(url, 30, TamanhoMaximoRespostaCep), lido);
        // The address of another CEP must not be taken (and kept in the tables) for the one asked.
        // A CEP typed without its leading zero is still the same CEP.
        const QString pedido = SomenteNumeros(cep).rightJustified(8, u'0');
        const QString respondido = SomenteNumeros(lido.cep).rightJustified(8, u'0');
        // With zeros added on the left, a request for 1001000 matches a reply of 01001000. A reply
        // that carries no CEP is accepted without comparison.
        if (!lido.cep.trimmed().isEmpty() && respondido != pedido)
            throw std::runtime_error(("O serviço respondeu pelo CEP " + lido.cep.trimmed().left(20) +
                                      ", não pelo CEP " + cep + " consultado")
                                         .toStdString());
        resultado = lido;
    } catch (const NetError& e) {
        GravarLog("Consultar CEP ERRO", "Consulta de CEP retornou um erro: \r\n" + e.message());
    } catch (const std::exception& e) {
        GravarLog("Consultar CEP ERRO",
                  "Consulta de CEP retornou um erro: \r\n" + QString::fromStdString(e.what()));
    }
}

int ConsultarCepCidade(const QString& cep)
{
    MostrarAlerta("Consultando cep...", 0);
    TCep resposta;
    TConsultaCep(QString()).Consultar(SomenteNumeros(cep), resposta);
    int codigo = 0;
    // After a failed lookup `resposta` is still empty, so the result is 0 and the table is not
    // touched. A reply without a street name ends the same way.
    if (!resposta.logradouro.isEmpty() && resposta.cod_ibge_municipio > 0) {
        const QString cod = QString::number(resposta.cod_ibge_municipio);
        // A code already in the table needs no write, even if the reply spells the city
        // differently. Otherwise the city is sought by name: a new name is inserted, and a known
        // one with another code has its code replaced.
        if (PrimeiroCampoSql("select recno from cidade where cidadecodigo=" + ColocarAspas(cod), nullptr)
                .isEmpty()) {
            Dataset q;
            AbrirSql(q, nullptr,
                     "select recno,cidadecodigo from cidade where cidade=" + ColocarAspas(resposta.cidade));
            if (!q.active() || q.isEmpty()) {
                ExecutaSql("insert into cidade (cidadecodigo,cidade,atualizado) value(" + ColocarAspas(cod) +
                           "," + ColocarAspas(resposta.cidade) + "," + "now() )");
            } else if (q.fieldByName("cidadecodigo").asString() != cod) {
                // The update goes by recno, so it changes just the row that was read and not
                // others with the same city name.
                ExecutaSql("update cidade set cidadecodigo=" + ColocarAspas(cod) +
                           ", atualizado=now() where " +
                           "recno=" + ColocarAspas(q.fieldByName("recno").asString()));
            }
        }
        codigo = resposta.cod_ibge_municipio;
    }
    // Reached after a failed lookup too, since Consultar logs its errors and returns normally.
    MostrarAlerta({}, 0);
    return codigo;
}
