-- The shared tree of every player's game, kept in PostgreSQL. Apply it, as the database's owner, with
--   psql -v ON_ERROR_STOP=1 -d 'postgresql://owner@host/gloptrix' -f server/schema.sql
-- Applying it again changes no node; it brings the functions up to date.
--
-- Two group roles: gloptrix_operator may do anything with the tree, gloptrix_player may reach it only through
-- tree_read and tree_write, which prove the caller's device and account by their secrets (the id of each is the
-- SHA-256 of its secret) and keep every player to their own nodes. Logins are made members of one group; no
-- password is set here.

set client_min_messages = warning;

create schema if not exists gloptrix;

do $$
begin
    if not exists (select from pg_roles where rolname = 'gloptrix_player') then
        create role gloptrix_player nologin;
    end if;
    if not exists (select from pg_roles where rolname = 'gloptrix_operator') then
        create role gloptrix_operator nologin;
    end if;
end
$$;

-- One row per value, at its keys joined by '/'. In byte order the subtree of 'a/b' lies between 'a/b/' and 'a/b0'.
-- Types: 0 boolean ('true' or 'false'), 1 integer, 2 double (its shortest exact decimal), 3 text.
create table if not exists gloptrix.node (
    path text collate "C" primary key,
    type smallint not null check (type between 0 and 3),
    value text not null
);

-- Finds who points at a game id, to tell a new id from a taken one.
create index if not exists node_pointer on gloptrix.node (value) where path like 'Token/%' or path like 'GID/%';

-- The channels that some game listens on, each for a while after it last said so. A write cues only these: a cue
-- takes a lock that every cueing commit of the database waits for, which most writes, that nobody watches, need not.
create table if not exists gloptrix.followed (
    channel text collate "C" primary key,
    until timestamptz not null
);

revoke all on schema gloptrix from public;
grant usage on schema gloptrix to gloptrix_player, gloptrix_operator;
revoke all on gloptrix.node, gloptrix.followed from public, gloptrix_player;
grant select, insert, update, delete on gloptrix.node, gloptrix.followed to gloptrix_operator;

-- The nodes a new database starts with; never again once there is anything in the tree.
insert into gloptrix.node (path, type, value)
select path, type, value from (values
    ('Server/U/b', 0::smallint, 'false'),
    ('Server/U/t0', 3::smallint, 'The laboratory is closed for a short check-up.'),
    ('Server/U/t1', 3::smallint, 'The Zorbies are resting and will be back very soon.'),
    ('Server/U/t2', 3::smallint, 'Thank you for waiting!'),
    ('Server/V/a', 1::smallint, '1'),
    ('Server/C/a', 0::smallint, 'true'),
    ('Comment/R', 1::smallint, '1'),
    ('Comment/Data/welcome/s', 3::smallint,
     '5Welcome to the laboratory! Tap a bottle to free a Zorby, and merge two of a kind to brew a grander one.'),
    ('Comment/Data/welcome/u', 3::smallint, '-')
) as seed (path, type, value)
where not exists (select from gloptrix.node);

-- The id of a secret; null for none, so that a missing secret owns nothing.
create or replace function gloptrix.id_of(secret text) returns text
language sql immutable as $$
    select case when secret is null or secret = '' then null
                else encode(sha256(convert_to(secret, 'UTF8')), 'hex') end
$$;

-- Whether the login is an operator: a member of gloptrix_operator, or the owner who applied this file.
create or replace function gloptrix.is_operator() returns boolean
language sql stable as $$
    select pg_has_role(session_user, 'gloptrix_operator', 'MEMBER')
$$;

-- A key is 1 to 768 bytes without / . # $ [ ] or control characters.
create or replace function gloptrix.is_key(key text) returns boolean
language sql immutable as $$
    select coalesce(octet_length(key) <= 768 and key ~ '^[^/.#$\[\]\u0001-\u001f\u007f-\u009f]+$', false)
$$;

-- The keys of a path text ('' is the root), or null when one of them is not a key or there are more than 32.
create or replace function gloptrix.keys_of(at text) returns text[]
language plpgsql immutable as $$
declare
    keys text[] := case when at = '' then '{}'::text[] else string_to_array(at, '/') end;
begin
    if at is null or cardinality(keys) > 32 then
        return null;
    end if;
    if exists (select from unnest(keys) as key where not gloptrix.is_key(key)) then
        return null;
    end if;
    return keys;
end
$$;

create or replace function gloptrix.value_at(at text) returns text
language sql stable as $$
    select value from gloptrix.node where path = at
$$;

-- Whether the text is a whole game id: six characters of 1 to 9 and A to Z.
create or replace function gloptrix.is_game_id(id text) returns boolean
language sql immutable as $$
    select coalesce(id ~ '^[1-9A-Z]{6}$', false)
$$;

-- Whether the seconds since 1970 are within ten minutes of the server's own time: a stamp that a game makes of its
-- clock, which follows the server's, and that may wait a while in the game before it arrives.
create or replace function gloptrix.is_near_now(seconds text) returns boolean
language sql stable as $$
    select abs(seconds::float8 - extract(epoch from now())) <= 600
$$;

-- Whether the device or the account points at the game id through Token or GID.
create or replace function gloptrix.owns(device_id text, account_id text, game_id text) returns boolean
language sql stable as $$
    select exists (select from gloptrix.node
                   where (path = 'Token/' || device_id or path = 'GID/' || account_id) and value = game_id)
$$;

-- Whether anything stands at Data/<id>, or anybody points at it.
create or replace function gloptrix.is_taken(game_id text) returns boolean
language sql stable as $$
    select exists (select from gloptrix.node
                   where path = 'Data/' || game_id or (path > 'Data/' || game_id || '/' and path < 'Data/' || game_id || '0'))
        or exists (select from gloptrix.node where value = game_id and (path like 'Token/%' or path like 'GID/%'))
$$;

-- What a player may read at the keys: 'all', 'taken' (only whether something is there) or 'none'.
create or replace function gloptrix.read_right(device_id text, account_id text, keys text[]) returns text
language plpgsql stable as $$
declare
    depth int := coalesce(cardinality(keys), 0);
begin
    if keys is null then
        return 'none';
    end if;
    if gloptrix.is_operator() then
        return 'all';
    end if;
    if depth = 0 then
        return 'none';
    end if;
    case keys[1]
    when 'Server', 'Comment', 'Chat', 'Leaderboards' then
        return 'all';
    when 'Gift' then
        -- A coupon is read by its exact code, never listed.
        if depth >= 2 and keys[2] = 'All' or depth >= 3 and keys[2] = 'Coupon' then
            return 'all';
        end if;
    when 'Token' then
        if depth >= 2 and keys[2] = device_id then
            return 'all';
        end if;
    when 'GID' then
        if depth >= 2 and keys[2] = account_id then
            return 'all';
        end if;
    when 'Name' then
        if depth >= 2 then
            return 'all';
        end if;
    when 'Data' then
        if depth >= 2 and gloptrix.owns(device_id, account_id, keys[2]) then
            return 'all';
        end if;
        if depth = 2 then
            return 'taken';
        end if;
    when 'Name_History', 'Block' then
        if depth >= 2 and gloptrix.owns(device_id, account_id, keys[2]) then
            return 'all';
        end if;
    else
        null;
    end case;
    return 'none';
end
$$;

-- What a player may write. The write puts the given values (none removes) at the keys; "single" is one value at the
-- keys themselves, of the given type, and "stamp" says that it is the server's time.
create or replace function gloptrix.write_right(device_id text, account_id text, keys text[], removal boolean,
                                                single boolean, single_type smallint, single_value text,
                                                stamp boolean) returns boolean
language plpgsql volatile as $$
declare
    depth int := cardinality(keys);
    at text := array_to_string(keys, '/');
    current text;
    is_text boolean := single and single_type = 3;
begin
    if gloptrix.is_operator() then
        return true;
    end if;
    if depth < 2 then
        return false;
    end if;
    case keys[1]
    when 'Token', 'GID' then
        -- Pointed only at a whole game id, a new one or one already owned.
        if depth <> 2 or keys[2] is distinct from (case keys[1] when 'Token' then device_id else account_id end) then
            return false;
        end if;
        if removal then
            return true;
        end if;
        if not is_text or not gloptrix.is_game_id(single_value) then
            return false;
        end if;
        perform pg_advisory_xact_lock(hashtext('Data/' || single_value));
        return gloptrix.owns(device_id, account_id, single_value) or not gloptrix.is_taken(single_value);
    when 'Data' then
        if depth < 3 or not gloptrix.owns(device_id, account_id, keys[2]) then
            return false;
        end if;
        if keys[3] = 'ID' then
            -- The device that loads the record marks it as its own, under its own id only.
            return depth = 4 and (keys[4] <> 't' or is_text and single_value = device_id);
        end if;
        -- A device that another has displaced writes nothing more, but the stamp of the time that comes before
        -- the load that marks the record again.
        if gloptrix.value_at('Data/' || keys[2] || '/ID/t') is not distinct from device_id then
            return true;
        end if;
        return at = 'Data/' || keys[2] || '/B/T/st' and stamp;
    when 'Name' then
        if depth <> 2 then
            return false;
        end if;
        perform pg_advisory_xact_lock(hashtext(at));
        current := gloptrix.value_at(at);
        if removal then
            return current is not null and gloptrix.owns(device_id, account_id, current);
        end if;
        return is_text and gloptrix.owns(device_id, account_id, single_value)
            and (current is null or current = single_value);
    when 'Name_History' then
        return depth >= 3 and gloptrix.owns(device_id, account_id, keys[2]);
    when 'Chat' then
        -- A line begins with the whole id of its sender, and is no longer than anybody types: every game that
        -- listens to the room is sent it.
        return depth = 2 and is_text and octet_length(single_value) <= 65536 and exists (
            select from gloptrix.node
            where (path = 'Token/' || device_id or path = 'GID/' || account_id) and gloptrix.is_game_id(value)
              and left(single_value, 6) = value);
    when 'Block' then
        if depth <> 3 or not gloptrix.owns(device_id, account_id, keys[2]) or not single then
            return false;
        end if;
        perform pg_advisory_xact_lock(hashtext(at));
        current := gloptrix.value_at(at);
        if keys[3] ~ '^[0-9]+$' then
            -- The start of a ban that the operator set to 0.01 may be stamped once, with the time it is now.
            return single_type in (1, 2) and current is not null and (select type = 2 and value::float8 = 0.01
                                                                      from gloptrix.node where path = at)
                and gloptrix.is_near_now(single_value);
        end if;
        return keys[3] ~ '^[0-9]+_Date$' and is_text and current is null
            and gloptrix.value_at('Block/' || keys[2] || '/' || split_part(keys[3], '_', 1)) is not null;
    when 'Error' then
        if depth <> 3 or not is_text then
            return false;
        end if;
        perform pg_advisory_xact_lock(hashtext(at));
        return keys[2] in ('Gold', 'Jewel', 'Force') and gloptrix.value_at(at) is null
            and gloptrix.owns(device_id, account_id, split_part(keys[3], '_', 2));
    when 'Leaderboards' then
        -- Scores are written only by their account.
        return depth >= 3 and account_id is not null and keys[3] = account_id;
    else
        return false;
    end case;
end
$$;

-- The node at the path text with everything below it: its values at their full paths. A refusal is one row of
-- type -1; a game id that the player may only know to be taken reads as the value true.
create or replace function gloptrix.tree_read(device text, account text, at text)
returns table (path text, type smallint, value text)
language plpgsql stable security definer set search_path = gloptrix, pg_temp as $$
declare
    keys text[] := gloptrix.keys_of(at);
    kind text := gloptrix.read_right(gloptrix.id_of(device), gloptrix.id_of(account), keys);
begin
    if kind = 'all' and at = '' then
        return query select n.path, n.type, n.value from gloptrix.node n;
    elsif kind = 'all' then
        return query select n.path, n.type, n.value from gloptrix.node n
                     where n.path = at or (n.path > at || '/' and n.path < at || '0');
    elsif kind = 'taken' then
        return query select at, 0::smallint, 'true'::text where gloptrix.is_taken(keys[2]);
    else
        return query select null::text, (-1)::smallint, null::text;
    end if;
end
$$;

-- Puts the values in place of whatever was at or below the path text, and drops a value on the way down to it.
-- The values are a JSON array of [keys below the path, type, value as text], where type 4 is the server's time in
-- milliseconds. False, with nothing changed, when the rules or the input refuse it: the rest of the caller's
-- transaction goes on. Those who listen for the path or for a node above or below it are cued.
create or replace function gloptrix.tree_write(device text, account text, at text, leaves jsonb) returns boolean
language plpgsql volatile security definer set search_path = gloptrix, pg_temp as $$
declare
    keys text[] := gloptrix.keys_of(at);
    leaf jsonb;
    below text[];
    leaf_type smallint;
    leaf_value text;
    stamp boolean := false;
    paths text[] := '{}';
    types smallint[] := '{}';
    numbers text[] := '{}';
    single boolean;
    depth int;
begin
    if keys is null or jsonb_typeof(leaves) <> 'array' then
        return false;
    end if;
    depth := cardinality(keys);
    for leaf in select * from jsonb_array_elements(leaves) loop
        below := array(select jsonb_array_elements_text(leaf -> 0));
        leaf_type := (leaf ->> 1)::smallint;
        leaf_value := leaf ->> 2;
        if depth + cardinality(below) > 32 or depth + cardinality(below) = 0
           or exists (select from unnest(below) as key where not gloptrix.is_key(key)) then
            return false;
        end if;
        if leaf_type = 4 then
            stamp := true;
            leaf_type := 1;
            leaf_value := floor(extract(epoch from now()) * 1000)::bigint::text;
        elsif leaf_type = 0 then
            if leaf_value not in ('true', 'false') then
                return false;
            end if;
        elsif leaf_type = 1 then
            if leaf_value::bigint::text <> leaf_value then
                return false;
            end if;
        elsif leaf_type = 2 then
            if leaf_value::float8 in ('Infinity'::float8, '-Infinity'::float8, 'NaN'::float8) then
                return false;
            end if;
        elsif leaf_type is distinct from 3 or leaf_value is null then
            return false;
        end if;
        paths := paths || array_to_string(keys || below, '/');
        types := types || leaf_type;
        numbers := numbers || leaf_value;
    end loop;
    single := cardinality(paths) = 1 and paths[1] = at;
    if not gloptrix.write_right(gloptrix.id_of(device), gloptrix.id_of(account), keys, cardinality(paths) = 0,
                                single, case when single then types[1] end, case when single then numbers[1] end,
                                stamp) then
        return false;
    end if;

    delete from gloptrix.node n
    where n.path = any (array(select array_to_string(keys[1:i], '/') from generate_series(1, depth) as i));
    if depth = 0 then
        delete from gloptrix.node;
    else
        delete from gloptrix.node n where n.path > at || '/' and n.path < at || '0';
    end if;
    insert into gloptrix.node (path, type, value)
    select p, t, v from unnest(paths, types, numbers) as written (p, t, v)
    on conflict on constraint node_pkey do update set type = excluded.type, value = excluded.value;

    perform pg_notify(f.channel, '')
    from gloptrix.followed f
    where f.until > now() and f.channel = any (array(
        select 'b' || md5(array_to_string(keys[1:i], '/')) from generate_series(0, depth) as i
        union all select 'e' || md5(at)));
    return true;
exception
    -- Work that may be tried again goes back to the caller: a conflict with another transaction, or a server that
    -- lacks room or memory for now. Anything else is input that the rules cannot take.
    when sqlstate '40001' or sqlstate '40P01' or insufficient_resources then
        raise;
    when others then
        return false;
end
$$;

-- Says that the caller listens on the channels, for the next ten minutes. A channel is a letter and an md5; a caller
-- that names others only makes writes cue for nothing.
create or replace function gloptrix.tree_follow(channels text[]) returns void
language sql volatile security definer set search_path = gloptrix, pg_temp as $$
    delete from gloptrix.followed where until < now() - interval '1 hour';
    insert into gloptrix.followed (channel, until)
    select distinct c, now() + interval '10 minutes'
    from unnest(channels[1:1000]) as c
    where c ~ '^[be][0-9a-f]{32}$'
      and not exists (select from gloptrix.followed f where f.channel = c and f.until > now() + interval '5 minutes')
    on conflict (channel) do update set until = excluded.until;
$$;

revoke all on all functions in schema gloptrix from public;
grant execute on function gloptrix.tree_read(text, text, text), gloptrix.tree_write(text, text, text, jsonb),
    gloptrix.tree_follow(text[]) to gloptrix_player, gloptrix_operator;
