#include "registries/timeclock/folha_ponto.h"

#include "registries/timeclock/ponto_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset.h"

#include <QCryptographicHash>

QString TabelaImpressaoPonto(const QString& apelido)
{
    QString nome = "imphora";
    // The loop walks a named copy: replace() returns a reference into its object, and a range
    // over that reference of a temporary would outlive it.
    const QString baixo = apelido.toLower().replace(' ', '_');
    const QString letras = RemoverAcentos(baixo);
    bool perdeu = letras != baixo;
    for (const QChar c : letras) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            nome += c;
        else
            perdeu = true;
    }
    // A nickname that lost letters on the way ("José" and "Jose") gets a digest of its own, so
    // that two such nicknames never print into one table; the name stays within the server's
    // 64 characters.
    if (perdeu)
        nome = nome.left(48) + "_" +
               QCryptographicHash::hash(apelido.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    return nome.left(64);
}

ImpressaoPonto MontarImpressaoPonto(const QString& apelido, const QDate& inicio, const QDate& fim,
                                    const QDate& hoje)
{
    Connection* rede = &QvDbGlobal().Rede;
    ImpressaoPonto r;
    r.tabela = TabelaImpressaoPonto(apelido);
    const QString vazio = ColocarAspas("");
    ExecutaSql("drop table if exists " + r.tabela, rede);
    ExecutaSql(
        "create table " + r.tabela +
            " select data,entradaprevistaturnoum,entradaturnoum,saidaprevistaturnoum,recno,saidaturnoum,"
            "correcaoentradaturnoum,correcaoentradaturnodois,correcaosaidaturnoum,correcaosaidaturnodois,"
            "entradaprevistaturnodois,entradaturnodois,saidaprevistaturnodois,saidaturnodois,ocorrencia,"
            "recno as trab,recno as devida,recno as saldo,ocorrencia as imptrab,ocorrencia as impdescartado,"
            "ocorrencia as impsaldo from ponto where usuario=" +
            ColocarAspas(apelido) + " and data>=" + ColocarAspas(inicio.toString("yyyy-MM-dd")) +
            " and data<=" + ColocarAspas(fim.toString("yyyy-MM-dd")) + " order by data",
        rede);
    ExecutaSql("update " + r.tabela + " set trab=0,devida=0,saldo=0,imptrab=" + vazio +
                   ",impdescartado=" + vazio + ",impsaldo=" + vazio,
               rede);
    Dataset linhas;
    if (!AbrirSql(linhas, rede, "select * from " + r.tabela + " order by data"))
        return r;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const DiaPonto d = LerDiaPonto(linhas);
        ++r.dias;
        const QString onde = " where recno=" + ColocarAspas(d.recno);
        if (DiaAjustado(d)) {
            ++r.ajustados;
            // The adjusted times print in place of the punches they correct.
            QStringList trocas;
            for (int t = 0; t < 2; ++t) {
                const QString s = t == 0 ? "turnoum" : "turnodois";
                if (!d.correcaoEntrada[t].isEmpty())
                    trocas << "entrada" + s + "=correcaoentrada" + s;
                if (!d.correcaoSaida[t].isEmpty())
                    trocas << "saida" + s + "=correcaosaida" + s;
            }
            ExecutaSql("update " + r.tabela + " set " + trocas.join(',') + onde, rede);
        }
        if (d.data > hoje)
            continue;
        const int devida = MinutosPrevistos(d), trab = MinutosTrabalhados(d), saldo = trab - devida;
        QString sets = QString("devida=%1,trab=%2,saldo=%3").arg(devida).arg(trab).arg(saldo);
        if (trab != 0)
            sets += ",imptrab=" + ColocarAspas(MinutosParaHora(trab));
        if (saldo != 0)
            sets += ",impsaldo=" + ColocarAspas(MinutosParaHora(saldo));
        ExecutaSql("update " + r.tabela + " set " + sets + onde, rede);
    }
    return r;
}

void DescartarImpressaoPonto(const QString& tabela)
{
    ExecutaSql("drop table if exists " + tabela, &QvDbGlobal().Rede);
}
