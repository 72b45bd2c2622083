/*
 * Works out the balance of a grid cell in one SQL sum and turns a cell code typed at the point of
 * sale into its product. LancarGradeItem looks the code up within the company, tests the quantity
 * against CalcularSaldoGrade and then writes the movement on the network connection. That movement
 * refers to a checkout row which does not exist yet, its number read from this machine's local
 * table, so the call has to come before the item is inserted.
 */
#include "core/documents/grade_item.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"

#include <QRegularExpression>

double CalcularSaldoGrade(const QString& idGrade)
{
    // The sign comes from the type: with 10 units in by an entry, 3 out under type 1 and 2 quoted
    // under type 3, the sum is 7.
    return SomaSql("grademovimento",
                   "case when locate(tipo," + ColocarAspas(TiposSaidaGrade) +
                       ")>0 then -qtde when tipo='Z' and not exists (select 1 from produtos where "
                       "produtos.recno=grademovimento.id_vendadet and produtos.dataconclusao is not null) "
                       "then 0 else qtde end",
                   "id_grade=" + ColocarAspas(idGrade) + " and tipo<>'3'");
}

bool LancarGradeItem(const QString& codigo, const QString& empresa, const QString& qtde,
                     const QString& origem, QString& produto)
{
    Connection* rede = ConexaoRede();
    Dataset celula(rede);
    if (!AbrirSql(celula, rede,
                  "select grade.recno,estoque.codigo from grade inner join estoque on "
                  "grade.id_estoque=estoque.recno where grade.codigofornecedor=" +
                      ColocarAspas(codigo) + " and estoque.empresa=" + ColocarAspas(empresa) + " limit 1") ||
        celula.isEmpty())
        return false;
    const QString idGrade = celula.fieldByName("recno").asString();
    const double quantidade = TextoParaValor(qtde);
    // A quantity equal to the balance passes, and with the setting on the balance is not even
    // queried.
    if (!Settings().flag("EstoqueNegativo") && quantidade > CalcularSaldoGrade(idGrade)) {
        MostrarMensagem(NomeUsuario + ", quantidade solicitada maior que a disponível !!!", "Atenção  !!!",
                        "OK", {.cor = Vermelho});
        return false;
    }
    produto = celula.fieldByName("codigo").asString();
    // Type 1 is among TiposSaidaGrade and lowers the balance; 7 is not, so it raises it. Another
    // origin gets the product code but no movement.
    const QString tipo = origem == "caixa" ? "1" : origem == "troca" ? "7" : QString();
    if (tipo.isEmpty())
        return true;
    // The movement points at the checkout item about to be added on this machine.
    Connection* local = &QvDbGlobal().Local;
    // The machine code becomes part of a table name, where quoting as a value does not work, so
    // other characters are dropped: "CX-01" gives itbalcaoCX01.
    const QString itens = "itbalcao" + QString(CodigoMaquina).remove(QRegularExpression("[^A-Za-z0-9_]"));
    const qint64 proximo = PrimeiroCampoSql("select max(recno) from " + itens, local).toLongLong() + 1;
    // The machine code goes before the row number because each machine numbers its own checkout
    // table: row 8 on "CX1" is stored as "CX18".
    ExecutaSql(
        "insert into grademovimento (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values (" +
            ColocarAspas(empresa) + ",''," + ColocarAspas(CodigoMaquina) + "," + ColocarAspas(produto) + "," +
            ColocarAspas(CodigoMaquina + QString::number(proximo)) + "," + ColocarAspas(idGrade) + "," +
            ColocarAspas(tipo) + "," + ColocarAspas(ValorSql(quantidade)) + ")",
        rede, true);
    return true;
}
