/*
 * Gives each NFS-e test a small, known database and the issuing rules running over it. SetUp
 * empties the listed tables, adds the retention columns a table lacks, stores the company, city,
 * customer, supplier and products, and then builds emissao. Tests call movimento() for the sale or
 * service order they need, run emissao over rede, and read the result back through db.
 */
#pragma once

// The service invoice's cases: a company in Curitiba with its NFS-e choices, a customer and a
// supplier, products with their service codes, movements with items and receivables, and the
// rules over a connection of their own.

#include "fiscal/nfse/issuing/emissao_nfse.h"
#include "support/zefra_test.h"

#include "platform/sql/connection.h"

inline const QStringList TabelasNFSe{"empresa",  "cliente",     "fornec",   "venda",   "vendadet",
                                     "os",       "osdet",       "producao", "estoque", "recpag",
                                     "contador", "configgeral", "cidade",   "email",   "dadosnfa0"};

class EmissaoNFSeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelasVazias(TabelasNFSe);
        // The tests write retentions into these columns, so they must exist. Each is looked up
        // first because adding a column twice is an SQL error; four decimals let a value such as
        // 10.125 be stored unrounded.
        for (const char* tabela : {"venda", "os"})
            for (const char* coluna : {"servpis", "servcofins", "servir", "servcsll", "servinss"})
                if (value(QStringLiteral("select count(*) from information_schema.columns where table_schema="
                                         "database() and table_name='%1' and column_name='%2'")
                              .arg(QLatin1String(tabela), QLatin1String(coluna))) == "0")
                    db->exec(QStringLiteral("alter table %1 add %2 double(16,4)")
                                 .arg(QLatin1String(tabela), QLatin1String(coluna)));
        // Punctuation is part of the data: the registration 123.45 is expected back from Carregar
        // as 12345.
        db->exec(
            "insert into empresa (descricao,cnpj,razaosocial,fantasia,SiglaEstado,Cidade,InscricaoMunicipal,"
            "Endereco,numero,bairro,cep,telefone,empresasimplesnacional) values ('LOJA','11.222.333/0001-81',"
            "'PET TESTE LTDA','PET TESTE','PR','CURITIBA','123.45','RUA A','10','CENTRO','80000-000',"
            "'(41) 3333-4444','T')");
        db->exec("insert into cidade (cidade,cidadecodigo) values ('CURITIBA','4106902')");
        db->exec(
            "insert into cliente (fantasia,nome,cgc,cpf,cidade,uf,endereco,numero,bairro,cep,email) values "
            "('CLIENTE A','Cliente Teste Ltda','99.888.777/0001-66','','CURITIBA','PR','Rua B','20',"
            "'Centro','80000-001','cliente@example.com')");
        db->exec("insert into fornec (fantasia,nome,cgc,cidade,uf) values ('FORNEC A','Fornecedor Ltda',"
                 "'44.555.666/0001-77','CURITIBA','PR')");
        // Only BANHO has a CNAE, so the result shows which item's product supplied it.
        db->exec("insert into estoque (empresa,codigo,descricao,codigoservico,codigocnae,peso) values "
                 "('LOJA','BANHO','Banho','0502','9609208',1),('LOJA','TOSA','Tosa','0502','',1)");
        // A second connection, apart from db, lets a test hold a transaction open on db while
        // emissao waits for it.
        rede = db->connect();
        emissao = std::make_unique<EmissaoNFSe>(*rede);
    }

    // A movement of the table with two items (totals 100 and 50, ISS rates as given) and two
    // receivables, one of another movement.
    void movimento(const QString& tabela, const QString& numero, double issPrimeiro = 2,
                   double issSegundo = 2, const QString& retencoes = {})
    {
        // Any name but "venda" falls to osdet, so pass only "venda" or "os".
        const QString itens = tabela == "venda" ? "vendadet" : "osdet";
        // retencoes is pasted in as two SQL values, servpis then servinss: "10,5" stores 10 and 5.
        // When empty, both columns are left out of the insert.
        db->exec(QStringLiteral("insert into %1 (empresa,numero,cliente,total,natureza,serie%2) values "
                                "('LOJA','%3','CLIENTE A',150,'5933','1'%4)")
                     .arg(tabela, retencoes.isEmpty() ? QString() : QStringLiteral(",servpis,servinss"),
                          numero, retencoes.isEmpty() ? QString() : QStringLiteral(",") + retencoes));
        // The escaped line break and the cedilla exercise the description's clean-up: these two
        // items are expected as AB|C.
        db->exec(
            QStringLiteral("insert into %1 (empresa,numero,codigo,descricao,qtde,total,iss,detalhada) values "
                           "('LOJA','%2','BANHO','Banho',1,100,%3,'A\\r\\nB'),"
                           "('LOJA','%2','TOSA','Tosa',1,50,%4,'Ç')")
                .arg(itens, numero)
                .arg(issPrimeiro)
                .arg(issSegundo));
        db->exec(QStringLiteral("insert into recpag (empresa,documentoauxiliar,historico) values "
                                "('LOJA','%1','A'),('LOJA','%1','B'),('LOJA','OUTRO','C')")
                     .arg(numero));
    }

    std::unique_ptr<Connection> rede;
    // Declared after rede, so it is destroyed first, while its connection still exists.
    std::unique_ptr<EmissaoNFSe> emissao;
};
