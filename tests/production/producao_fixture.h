/*
 * Prepares a known database state for the production tests and offers short helpers that insert
 * rows and answer their record numbers. SetUp builds on DocumentosTest, empties the working tables
 * and seeds stock and one activity; tests then add a header, its items and their materials,
 * passing the item's record number on to materia. User rights live in global state, so TearDown
 * clears them before the base class finishes.
 */
#pragma once

#include "core/db/qv_db.h"
#include "core/documents/documentos_fixture.h"
#include "core/session/variaveis_estado.h"
#include "production/producao_db.h"

#include <QDate>

// The production tables of the shop "LOJA" (and "FILIAL") on the private server, with products
// in stock, a raw material, a service and an activity, for the user "ANA" on machine "a0".
class ProducaoTest : public DocumentosTest
{
protected:
    QString hint() const override { return "prod"; }
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on to use the database.
        if (IsSkipped())
            return;
        tabelas({"producao", "produtos", "matprima", "processo", "prodativ", "maquina", "operador",
                 "configproducao", "recpag", "hstconta", "grademovimento", "atendcli", "cfblob", "fornec",
                 "prodhst", "prodthst", "matphst", "prochst"});
        // Tests count whole tables, often without a where clause, so rows left by an earlier test
        // would change their results.
        for (const char* t : {"producao", "produtos", "matprima", "processo", "recpag", "hstconta",
                              "grademovimento", "atendcli", "estoque", "kitprima", "cfblob", "prodativ"})
            db->exec(QString("delete from ") + t);
        // Today comes from the server's clock, so dates written here agree with those the server
        // computes, whatever the local clock says.
        hoje = QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd");
        DataServidorTexto = hoje.toString("dd/MM/yyyy");
        produto("P1", 10);
        produto("P2", 10);
        // M1 has 100 in both companies so that tests can tell which one a return reached. The
        // service S1 starts at 0, so any movement of it is visible.
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precocusto,"
                 "precovenda,peso) values ('LOJA','M1','CHAPA ACO','M2','S','Matéria Prima',100,2.5,3,7.85),"
                 "('FILIAL','M1','CHAPA ACO','M2','S','Matéria Prima',100,2.5,3,7.85),"
                 "('LOJA','S1','PINTURA','UN','S','Serviço',0,5,5,0)");
        db->exec("insert into prodativ (id_prodativ,Atividade,Custo) values (7,'CORTE',12.5)");
    }
    void TearDown() override
    {
        EstadoVariaveis().ListaDireitos.clear();
        DocumentosTest::TearDown();
    }
    // Replaces the whole list of rights instead of adding to it.
    void direitos(const QStringList& chaves) { EstadoVariaveis().ListaDireitos = chaves; }
    // Switches an option on for the current test; SetUp empties cfblob, so it does not carry over.
    void opcao(const QString& nome)
    {
        db->exec("insert into cfblob (nome,status) values ('" + nome + "','T')");
    }

    // One header; answers its record number.
    QString ordem(const QString& numero, const QString& tipo = "Z", const QString& extra = {},
                  const QString& valores = {}, const QString& empresa = "LOJA")
    {
        // extra and valores are pasted in as raw SQL: each starts with a comma, and they must list
        // the same number of columns and values.
        db->exec("insert into producao (Empresa,Numero,Tipo,Cliente,Data,Total" + extra + ") values ('" +
                 empresa + "','" + numero + "','" + tipo + "','JOSE','" + hoje.toString("yyyy-MM-dd") +
                 "',0" + valores + ")");
        // The newest row has the highest recno, which holds as long as nothing else inserts
        // between the two statements.
        return value("select max(recno) from producao");
    }
    QString item(const QString& numero, const QString& item, const QString& codigo, double qtde,
                 double total = 0, const QString& extra = {}, const QString& valores = {})
    {
        // Company LOJA and type 'Z' are fixed here, for items of quotes as well.
        db->exec("insert into produtos (Empresa,Numero,Item,Codigo,Descricao,Qtde,Total,Tipo" + extra +
                 ") values ('LOJA','" + numero + "','" + item + "','" + codigo + "','PRODUTO " + codigo +
                 "'," + QString::number(qtde) + "," + QString::number(total) + ",'Z'" + valores + ")");
        return value("select max(recno) from produtos");
    }
    QString materia(const QString& numero, const QString& idProduto, const QString& codigo, double qtde,
                    const QString& empresaBaixa = "LOJA", double total = 0)
    {
        // idProduto is pasted unquoted, so it must be the number answered by item. An empty
        // empresaBaixa is stored as blank, not NULL.
        db->exec(
            "insert into matprima (Empresa,Numero,id_produto,Codigo,Qtde,EmpresaBaixa,Total,Tipo) values "
            "('LOJA','" +
            numero + "'," + idProduto + ",'" + codigo + "'," + QString::number(qtde) + ",'" + empresaBaixa +
            "'," + QString::number(total) + ",'1')");
        return value("select max(recno) from matprima");
    }
    LinhaSql linha(const QString& sql) { return TProducaoDb(QvDbGlobal().Rede).Linha(sql); }

    // Set in SetUp from the server's date; ordem writes it as the header's Data.
    QDate hoje;
};
