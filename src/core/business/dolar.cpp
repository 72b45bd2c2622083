// Dollar rates.
#include "core/business/dolar.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"

double CotacaoDolar(const QString& data, const QString& mostrar)
{
    // With the option on, the table is not read and no message appears, whatever `mostrar` says.
    if (ConfigAtiva("converterdolar"))
        return 1;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    // Kept apart from the rate itself, so that the message can tell a missing date from a date
    // whose rate is not above zero.
    const bool achou =
        AbrirSql(q, rede, "select valor from dolar where data=" + DataSql(data) + " limit 1") && !q.isEmpty();
    if (achou) {
        const double valor = TextoParaValor(TextoCampo(q, "valor"));
        if (valor > 0)
            return valor;
    }
    if (mostrar == "S") {
        OpcoesMensagem o;
        o.cor = Vermelho;
        MostrarMensagem(achou ? NomeUsuario + " data sem valor do dolar na " +
                                    "tabela de dolar, assumido valor 1 para o dolar do dia !!!"
                              : NomeUsuario + " data [" + data + "] não encontrada na " +
                                    "tabela de dolar, assumido valor 1 para o dolar do dia !!!",
                        "Atenção", "ERRO", o);
    }
    return 1;
}

double ConverterDolar(TDateTime data, double valor)
{
    // Having no rate gives 0 here, not the unchanged value, unlike the fallback of 1 in
    // CotacaoDolar.
    if (TabelaVazia("dolar"))
        return 0;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    // Descending order with one row picks the latest rate up to the date: with rates on days 1 and
    // 5, day 4 uses that of day 1.
    if (!AbrirSql(q, rede,
                  "select * from dolar where Data<=" + DataSql(DataParaTexto(data)) +
                      " order by data desc limit 0,1") ||
        q.isEmpty())
        return 0;
    const double cotacao = TextoParaValor(TextoCampo(q, "Valor"));
    // A latest row without a positive rate gives 0; no earlier row is tried.
    return cotacao > 0 ? valor / cotacao : 0;
}
