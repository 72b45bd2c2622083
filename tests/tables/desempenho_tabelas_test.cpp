#include "tables/modulo_tabela.h"

#include "core/db/qv_db.h"
#include "platform/sql/connection.h"
#include "support/medida_desempenho.h"
#include "support/zefra_test.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iostream>
#include <vector>

namespace {

class DesempenhoTabelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"cep", "cidade", "cliente", "fornec", "amigos", "clipot", "numerolivre"});
        NomeUsuario = "ANA";
    }
};

// The 100,000 postal codes opened with their columns and rules beside a bare select of the same
// rows; a city used by 100,000 customers renamed with its cascade beside a bare update.
TEST_F(DesempenhoTabelasTest, DISABLED_CepECascataDeCidade)
{
    db->exec(
        "insert into cep (cep,uf,cidade,bairro,logradouro) select lpad(seq,8,'0'),'SP','Santos','Centro',"
        "concat('RUA ',seq) from seq_1_to_100000");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Santos','3548500')");
    db->exec(
        "insert into cliente (fantasia,cidade,cidadecob,cidadecomercial) select concat('C',seq),'Santos',"
        "'Santos','Santos' from seq_1_to_100000");
    Connection& rede = QvDbGlobal().Rede;
    std::vector<double> tela, bruto, cascata, update;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        rede.query("select * from cep order by cep");
        bruto.push_back(double(t.nsecsElapsed()) / 1e6);
        TTabela tabela;
        tabela.PodeAlterar = true;
        // The whole table, not the editor's first hundred rows.
        t.restart();
        tabela.Abrir(*DescricaoDoEditor("EditarCep"), " where cep<>''");
        tela.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // The rename and its yardstick take turns, each after one update of the same rows, so both
    // pay the same for the row versions the previous one left behind; both lengthen the text (a
    // longer value does not fit in place and costs about twice a shorter one).
    const auto bruto3 = [&](const QString& de, const QString& para) {
        rede.execute("update cliente set cidade=if(cidade='" + de + "','" + para + "',cidade),cidadecob=if(" +
                     "cidadecob='" + de + "','" + para + "',cidadecob),cidadecomercial=if(cidadecomercial='" +
                     de + "','" + para + "',cidadecomercial) where cidade='" + de + "' or cidadecob='" + de +
                     "' or cidadecomercial='" + de + "'");
    };
    for (int i = 0; i < 5; ++i) {
        TTabela tabela;
        tabela.PodeAlterar = true;
        tabela.Abrir(*DescricaoDoEditor("EditarCidade"));
        tabela.Alterar();
        tabela.TabGen.fieldByName("cidade").setValue(QString("Santos SP"));
        QElapsedTimer t;
        t.start();
        tabela.Gravar();
        cascata.push_back(double(t.nsecsElapsed()) / 1e6);
        bruto3("Santos SP", "Santos");
        t.restart();
        bruto3("Santos", "Santos SP");
        update.push_back(double(t.nsecsElapsed()) / 1e6);
        bruto3("Santos SP", "Santos");
        rede.execute("update cidade set cidade='Santos'");
    }
    TTabela tabela;
    tabela.PodeAlterar = true;
    tabela.Abrir(*DescricaoDoEditor("EditarCidade"));
    tabela.Alterar();
    tabela.TabGen.fieldByName("cidade").setValue(QString("Santos SP"));
    tabela.Gravar();
    EXPECT_EQ(count("select count(*) from cliente where cidadecob='Santos SP'"), 100000);
    std::cout << "cep 100000 rows: screen open median " << Mediana(tela) << " ms, bare select "
              << Mediana(bruto) << " ms, ratio " << Mediana(tela) / Mediana(bruto) << "\n"
              << "city rename over 100000 customers (three columns each): cascade median " << Mediana(cascata)
              << " ms, bare update of the same rows and columns " << Mediana(update) << " ms, ratio "
              << Mediana(cascata) / Mediana(update) << "\n";
}

} // namespace
